/*
 * Turns the game clock into a texture offset and writes it to the material on its own object each
 * frame. setup() has to save the material's offset before the first step() overwrites it, because
 * on_disable() puts that saved value back.
 */
#include "effects/bgScrollling.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/float_to_chars_support.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"

namespace bakery {

BAKERY_CLASS(bgScrollling)

namespace {

Material& material_of(const Object& object) {
    auto* material = object.get_component<Material>();
    if (!material) throw MissingReferenceError("\"" + object.name() + "\" has no material to scroll");
    return *material;
}

// The shortest text that reads back as the same number.
std::string number_text(double v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

void bgScrollling::setup() {
    savedOffset = material_of(object()).get_texture_offset(Material::main_texture);
    for (const char* name : {"collision", "partical1"}) {
        Object* effect = find(name);
        if (!effect) throw MissingReferenceError(std::string("there is no active object named \"") + name + "\"");
        auto* particles = effect->get_component<ParticleSystem>();
        if (!particles) throw MissingReferenceError(std::string("\"") + name + "\" has no particle system");
        particles->order = 50;
        particles->play();
    }
}

void bgScrollling::step() {
    double turns = time() * speed;
    // At speed -0.25 and 1 s, turns is -0.25, its floor is -1 and x is 0.75.
    double x = turns - std::floor(turns);  // into [0, 1), negative speeds included
    // An infinite product leaves NaN after the subtraction, and a tiny negative one such as -1e-20
    // rounds up to exactly 1; both become 0.
    if (!std::isfinite(x) || x >= 1.0) x = 0;
    engine().log().log("X1 :" + number_text(x));
    material_of(object()).set_texture_offset(Material::main_texture, {static_cast<float>(x), 0.0f});
}

void bgScrollling::on_disable() {
    // Only once the offset has been saved: an early disable must not overwrite the material with zeros.
    if (!setup_done()) return;
    // A material that is gone by now is skipped here, where material_of() would throw.
    if (auto* material = object().get_component<Material>())
        material->set_texture_offset(Material::main_texture, savedOffset);
}

}  // namespace bakery
