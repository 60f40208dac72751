/*
 * Reads and writes the texture offset by texture name; check_texture() runs first, so a wrong name
 * throws before anything changes.
 */
#include "platform/render/material.h"

#include <stdexcept>
#include <string>

namespace bakery {

BAKERY_CLASS(Material)

namespace {
void check_texture(std::string_view texture) {
    if (texture != Material::main_texture)
        throw std::invalid_argument("a material has no texture \"" + std::string(texture) + "\"");
}
}  // namespace

Vec2 Material::get_texture_offset(std::string_view texture) const {
    check_texture(texture);
    return texture_offset;
}

void Material::set_texture_offset(std::string_view texture, Vec2 offset) {
    check_texture(texture);
    texture_offset = offset;
}

}  // namespace bakery
