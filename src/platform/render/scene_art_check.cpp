/*
 * Warns about art that a loaded scene names but that cannot be drawn as asked. scene_loaded()
 * walks the world's objects and puts their sprites, masks and UI images through one check, whose
 * complaints go to warn(). Nothing in the scene is changed.
 */
#include "platform/render/scene_art_check.h"

#include "platform/core/world.h"
#include "platform/render/art_library.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/ui.h"
#include "platform/render/vector_shape.h"

namespace bakery {

SceneArtCheck::SceneArtCheck(std::filesystem::path art_folder)
    : art_(std::make_shared<ArtLibrary>(std::move(art_folder))) {}

// Sharing a library lets the check use pictures another owner has already read.
SceneArtCheck::SceneArtCheck(std::shared_ptr<ArtLibrary> art) : art_(std::move(art)) {}

SceneArtCheck::~SceneArtCheck() = default;

void SceneArtCheck::warn(Engine& engine, const std::string& text) {
    // The set remembers whole texts, so a scene loaded again does not repeat its warnings.
    if (warned_.insert(text).second) engine.log().warning(text);
}

void SceneArtCheck::scene_loaded(Engine& engine) {
    const std::string scene = "scene \"" + engine.world().scene_name() + "\": ";
    auto check = [&](const Object& o, const char* what, const std::string& image, const std::string& shape,
                     bool polygons) {
        const std::string where = scene + what + " \"" + o.path() + "\": ";
        // A named picture takes precedence: its shape is then not checked.
        if (!image.empty()) {
            std::string error;
            if (!art_->aspect(image, error)) warn(engine, where + error);
            return;
        }
        const auto kind = parse_shape_kind(shape);
        // Polygon is accepted for sprites alone; on a mask or UI image it is reported like an
        // unknown name.
        if (!kind || (!polygons && *kind == ShapeKind::polygon))
            warn(engine, where + "no shape \"" + shape + "\" (rectangle, rounded_rect, circle, ellipse" +
                             (polygons ? ", polygon" : "") + "); it will be drawn as a rectangle");
    };
    engine.world().for_each_object([&](Object& o) {
        for (const Sprite* s : o.get_components<Sprite>()) check(o, "sprite", s->image, s->shape, true);
        for (const SpriteMask* m : o.get_components<SpriteMask>()) check(o, "mask", m->image, m->shape, false);
        for (const UiImage* i : o.get_components<UiImage>()) check(o, "image", i->image, i->shape, false);
    });
}

}  // namespace bakery
