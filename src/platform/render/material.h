#pragma once
// A material: how the picture of its object's sprite is laid on it. The picture repeats, so shifting
// `texture_offset` (in picture widths and heights) scrolls it inside the sprite; `texture_scale` is how
// many times it repeats across the sprite. The only texture a material has is its main one, which code
// names "_MainTex".

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class Material : public Component {
public:
    static constexpr std::string_view main_texture = "_MainTex";

    Vec2 texture_offset{0, 0};
    Vec2 texture_scale{1, 1};

    // By texture name; a name other than "_MainTex" throws std::invalid_argument.
    Vec2 get_texture_offset(std::string_view texture) const;
    void set_texture_offset(std::string_view texture, Vec2 offset);

    static void describe(ClassBuilder<Material>& c) {
        c.field("texture_offset", &Material::texture_offset);
        c.field("texture_scale", &Material::texture_scale);
    }
};

}  // namespace bakery
