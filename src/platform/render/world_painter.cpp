#include "platform/render/world_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/ui.h"

namespace bakery {

WorldView WorldView::of(const Camera& camera, int frame_w, int frame_h, int screen_w) {
    WorldView v;
    v.camera = &camera;
    v.frame_w = static_cast<float>(frame_w);
    v.frame_h = static_cast<float>(frame_h);
    v.pixels_per_unit = v.frame_h / (2 * std::max(camera.orthographic_size, 1e-4f));
    v.screen_to_pixels = v.frame_w / static_cast<float>(std::max(screen_w, 1));
    return v;
}

Vec2 WorldView::to_pixels(Vec3 world) const {
    Vec3 eye = camera->object().position();
    return {frame_w / 2 + (world.x - eye.x) * pixels_per_unit, frame_h / 2 - (world.y - eye.y) * pixels_per_unit};
}

std::vector<SpriteDraw> sprites_in_draw_order(const Engine& engine, const Camera& camera) {
    std::vector<SpriteDraw> out;
    const float eye_z = camera.object().position().z;
    std::size_t index = 0;
    for (Object* o : engine.world().objects()) {
        ++index;
        if (!o->active()) continue;
        for (Sprite* s : o->get_components<Sprite>())
            if (s->enabled()) out.push_back({s, o->position().z - eye_z, index});
    }
    std::stable_sort(out.begin(), out.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        if (a.sprite->order != b.sprite->order) return a.sprite->order < b.sprite->order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    return out;
}

namespace {

// Scale on screen: a turn about x or y (a card flip) narrows the picture by its cosine.
Vec2 screen_scale(const Object& o) {
    Vec3 s = o.lossy_scale();
    Vec3 r = o.rotation();
    return {s.x * std::cos(r.y * kDegreesToRadians), s.y * std::cos(r.x * kDegreesToRadians)};
}

}  // namespace

PictureLook sprite_look(const Sprite& sprite, const WorldView& view, PicturePainter& painter) {
    PictureLook look;
    look.fill = sprite.color;
    if (!sprite.image.empty()) {
        look.image = sprite.image;
        return look;
    }
    auto kind = parse_shape_kind(sprite.shape);
    if (!kind) {
        painter.warn_once("sprite \"" + sprite.object().path() + "\": no shape \"" + sprite.shape +
                          "\" (rectangle, rounded_rect, circle, ellipse, polygon); drawn as a rectangle");
        kind = ShapeKind::rectangle;
    }
    look.shape = *kind;
    look.corner_radius = sprite.corner_radius;
    if (look.shape == ShapeKind::polygon) {
        if (sprite.points.size() < 3)
            painter.warn_once("sprite \"" + sprite.object().path() + "\": a polygon needs at least 3 points");
        Vec2 s = screen_scale(sprite.object());
        look.polygon = polygon_pixels(sprite.points, view.pixels_per_unit * std::abs(s.x),
                                      view.pixels_per_unit * std::abs(s.y));
    }
    if (sprite.outline_width > 0) {
        look.outline = view.reference_pixels(sprite.outline_width);
        look.outline_color = sprite.outline_color;
        if (sprite.outline_color.a <= 0) look.outline_shade = kOutlineShade;
    }
    return look;
}

Placement sprite_placement(const Sprite& sprite, const WorldView& view, PicturePainter& painter) {
    const Object& o = sprite.object();
    const Vec2 scale = screen_scale(o);
    const float turn = o.rotation().z;
    Vec2 size = sprite.size;
    Vec2 centre{0, 0};
    if (!sprite.image.empty()) {
        size = fit_inside(painter.art_aspect(sprite.image), sprite.size);
    } else if (sprite.shape == "polygon") {
        PolygonBox box = polygon_box(sprite.points);
        size = box.size;
        centre = box.centre;
    }
    Vec3 at = o.position();
    if (centre != Vec2{0, 0}) {
        float c = std::cos(turn * kDegreesToRadians), s = std::sin(turn * kDegreesToRadians);
        Vec2 local{centre.x * scale.x, centre.y * scale.y};
        at = at + Vec3{local.x * c - local.y * s, local.x * s + local.y * c, 0};
    }
    Placement p;
    p.centre = view.to_pixels(at);
    p.size = {std::abs(size.x * scale.x) * view.pixels_per_unit, std::abs(size.y * scale.y) * view.pixels_per_unit};
    p.angle = -turn;
    p.flip_x = scale.x < 0;
    p.flip_y = scale.y < 0;
    if (const Material* m = o.get_component<Material>(); m && m->enabled()) {
        p.texture_offset = m->texture_offset;
        p.texture_scale = m->texture_scale;
    }
    return p;
}

void WorldPainter::draw(const Engine& engine, const WorldView& view, PicturePainter& painter) {
    for (const SpriteDraw& d : sprites_in_draw_order(engine, *view.camera)) {
        if (canvas_of(d.sprite->object())) continue;  // the UI draws what lives on a canvas
        painter.draw(sprite_look(*d.sprite, view, painter), sprite_placement(*d.sprite, view, painter));
    }
}

}  // namespace bakery
