/*
 * Paints the world back to front. world_draw_order collects the drawable components and sorts
 * them, and WorldPainter::draw walks that list, turning each sprite into a look (sprite_look) and
 * a placement (sprite_placement) for the PicturePainter. Particles and unmasked sprites go
 * straight to the painter, while neighbouring sprites under the same masks are handed to the
 * MaskCompositor as one group. The painter holds pictures back until flushed, so a flush has to
 * come before each change of render target and at the end. One WorldView supplies the scale and
 * camera position throughout.
 */
#include "platform/render/world_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mask_compositor.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/ui.h"

namespace bakery {

// The camera's orthographic_size is half the visible height in world units: at size 5, a frame
// 1080 pixels tall gets 1080 / 10 = 108 pixels per unit. The small lower bound keeps a zero or
// negative size from dividing by zero. The view keeps a pointer to the camera, so the camera must
// outlive it.
WorldView WorldView::of(const Camera& camera, int frame_w, int frame_h) {
    WorldView v;
    v.camera = &camera;
    v.frame_w = static_cast<float>(frame_w);
    v.frame_h = static_cast<float>(frame_h);
    v.pixels_per_unit = v.frame_h / (2 * std::max(camera.orthographic_size, 1e-4f));
    return v;
}

// The camera's position lands in the middle of the frame, and y is subtracted because world y runs
// up while pixel y runs down. In a 1920 by 1080 frame at 108 pixels per unit, a point 1 right of
// and 2 above the camera maps to (1068, 324).
Vec2 WorldView::to_pixels(Vec3 world) const {
    Vec3 eye = camera->object().position();
    return {frame_w / 2 + (world.x - eye.x) * pixels_per_unit, frame_h / 2 - (world.y - eye.y) * pixels_per_unit};
}

bool is_under(const Object& o, const Object& root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

std::vector<WorldDraw> world_draw_order(const Engine& engine, const Camera& camera, const Object* only_under) {
    std::vector<WorldDraw> out;
    const float eye_z = camera.object().position().z;
    std::size_t index = 0;
    engine.world().for_each_object([&](Object& o) {
        // Counted before the checks below, so skipped objects use up a number too; the index also
        // marks which entries at the end of `out` belong to the current object.
        ++index;
        if (!o.active()) return;
        if (only_under && !is_under(o, *only_under)) return;
        bool any = false;
        for (const auto& c : o.components()) {
            if (!c->enabled() || c->destroying()) continue;
            if (auto* s = dynamic_cast<const Sprite*>(c.get())) {
                // The depth is a placeholder here; it is filled in once the object is known not to
                // live on a canvas.
                out.push_back({s, nullptr, s->order, 0, index});
                any = true;
            } else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get())) {
                out.push_back({nullptr, p, p->order, 0, index});
                any = true;
            }
        }
        if (!any) return;
        // Asked only of objects that added something; the entries to take back are the last ones,
        // recognised by this object's index.
        if (canvas_of(o)) {  // the UI draws what lives on a canvas
            while (!out.empty() && out.back().index == index) out.pop_back();
            return;
        }
        // All entries of one object share a depth, measured along z from the camera.
        const float depth = o.position().z - eye_z;
        for (auto it = out.rbegin(); it != out.rend() && it->index == index; ++it) it->depth = depth;
    });
    // With (order, depth) pairs (0, 10), (1, 20) and (0, 12), the drawing order is (0, 12), (0,
    // 10), (1, 20): depth matters only between equal orders. Two components of one object with the
    // same order compare equal, and the stable sort keeps them in component order.
    std::stable_sort(out.begin(), out.end(), [](const WorldDraw& a, const WorldDraw& b) {
        if (a.order != b.order) return a.order < b.order;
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
    // A turn of 60 degrees about y halves the width. Beyond 90 degrees the cosine is negative,
    // which placement_on reads as a mirrored picture.
    return {s.x * std::cos(r.y * kDegreesToRadians), s.y * std::cos(r.x * kDegreesToRadians)};
}

// A picture of `size` world units whose centre is `centre` in the object's own units, on the object.
Placement placement_on(const Object& o, Vec2 size, Vec2 centre, const WorldView& view) {
    const Vec2 scale = screen_scale(o);
    const float turn = o.rotation().z;
    Vec3 at = o.position();
    if (centre != Vec2{0, 0}) {
        float c = std::cos(turn * kDegreesToRadians), s = std::sin(turn * kDegreesToRadians);
        // The offset is scaled first and turned second, as the object's own content is. A centre
        // of (1, 0) at scale 2 and a turn of 90 degrees moves the picture by (0, 2) world units.
        Vec2 local{centre.x * scale.x, centre.y * scale.y};
        at = at + Vec3{local.x * c - local.y * s, local.x * s + local.y * c, 0};
    }
    Placement p;
    p.centre = view.to_pixels(at);
    // Sizes stay positive; the sign of the scale travels separately in the flip flags.
    p.size = {std::abs(size.x * scale.x) * view.pixels_per_unit, std::abs(size.y * scale.y) * view.pixels_per_unit};
    // The angle changes sign because y points down in the frame.
    p.angle = -turn;
    p.flip_x = scale.x < 0;
    p.flip_y = scale.y < 0;
    return p;
}

void draw_particles(const ParticleSystem& system, const WorldView& view, PicturePainter& painter) {
    PictureLook look;
    look.shape = ShapeKind::circle;
    for (const Particle& p : system.particles()) {
        look.fill = p.color;
        Placement at;
        // Particle positions are used as world positions, without the system object's transform; z
        // plays no part in to_pixels, so 0 will do.
        at.centre = view.to_pixels({p.position.x, p.position.y, 0});
        at.size = Vec2{p.size, p.size} * view.pixels_per_unit;
        painter.draw(look, at);
    }
}

void draw_mask(const SpriteMask& mask, const WorldView& view, PicturePainter& painter) {
    const Object& o = mask.object();
    if (!mask.image.empty()) {
        Vec2 size = fit_inside(painter.art_aspect(mask.image), mask.size);
        painter.draw_cutout(mask.image, mask.alpha_cutoff, placement_on(o, size, {0, 0}, view));
        return;
    }
    PictureLook look;
    auto kind = parse_shape_kind(mask.shape);
    // A polygon is turned down as well, because no corner points are handed on for a mask.
    if (!kind || *kind == ShapeKind::polygon) {
        painter.warn_once("sprite mask \"" + o.path() + "\": no shape \"" + mask.shape +
                          "\" (rectangle, rounded_rect, circle, ellipse); used as a rectangle");
        kind = ShapeKind::rectangle;
    }
    look.shape = *kind;
    painter.draw(look, placement_on(o, mask.size, {0, 0}, view));
}

// Searches the whole world, even when drawing is limited to one object's subtree. The masks always
// come out in visiting order, which lets draw compare two sprites' mask lists element by element.
std::vector<const SpriteMask*> masks_of(const Engine& engine) {
    std::vector<const SpriteMask*> out;
    engine.world().for_each_object([&](Object& o) {
        if (!o.active()) return;
        for (SpriteMask* m : o.get_components<SpriteMask>())
            if (m->enabled() && !canvas_of(o)) out.push_back(m);
    });
    return out;
}

}  // namespace

PictureLook sprite_look(const Sprite& sprite, const WorldView& view, PicturePainter& painter) {
    PictureLook look;
    look.fill = sprite.color;
    // An image takes precedence: the shape, corner and outline settings are not looked at.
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
        // The corners are baked at their final on-screen scale, matching the size placement_on
        // computes. The scale's sign is dropped here because the placement's flips already carry
        // it.
        Vec2 s = screen_scale(sprite.object());
        look.polygon = polygon_pixels(sprite.points, view.pixels_per_unit * std::abs(s.x),
                                      view.pixels_per_unit * std::abs(s.y));
    }
    if (sprite.outline_width > 0) {
        // The width follows the frame's height: 4 pixels become 8 in a frame 2160 pixels tall.
        look.outline = view.reference_pixels(sprite.outline_width);
        look.outline_color = sprite.outline_color;
        // An outline colour with no opacity counts as not given, so a shade factor is passed on
        // instead.
        if (sprite.outline_color.a <= 0) look.outline_shade = kOutlineShade;
    }
    return look;
}

Placement sprite_placement(const Sprite& sprite, const WorldView& view, PicturePainter& painter) {
    const Object& o = sprite.object();
    const Material* material = o.get_component<Material>();
    // A disabled material counts as none, so the picture goes back to keeping its proportions.
    if (material && !material->enabled()) material = nullptr;
    Vec2 size = sprite.size;
    Vec2 centre{0, 0};
    if (!sprite.image.empty()) {
        // A repeating picture fills the sprite; a single one keeps its proportions inside it.
        if (!material) size = fit_inside(painter.art_aspect(sprite.image), sprite.size);
    } else if (sprite.shape == "polygon") {
        // A polygon is sized by its points, not by sprite.size. Its box need not be centred on the
        // object, so the box's centre is passed on as an offset.
        PolygonBox box = polygon_box(sprite.points);
        size = box.size;
        centre = box.centre;
    }
    Placement p = placement_on(o, size, centre, view);
    if (material) {
        p.texture_offset = material->texture_offset;
        p.texture_scale = material->texture_scale;
    }
    return p;
}

void WorldPainter::draw(const Engine& engine, const WorldView& view, PicturePainter& painter, MaskCompositor* compositor,
                        SDL_Texture* frame, const Object* only_under) {
    const std::vector<WorldDraw> items = world_draw_order(engine, *view.camera, only_under);
    std::vector<const SpriteMask*> masks;
    // The masks are read at the first sprite that needs them, once per call. The flag, rather than
    // an empty list, records this, so a world without masks is not searched again for every masked
    // sprite.
    bool masks_read = false;
    auto draw_sprite = [&](const Sprite& s) { painter.draw(sprite_look(s, view, painter), sprite_placement(s, view, painter)); };
    // The masks that act on a sprite: those whose order range holds the sprite's order.
    auto masks_for = [&](const Sprite& s) {
        if (!masks_read) masks = masks_of(engine);
        masks_read = true;
        std::vector<const SpriteMask*> out;
        for (const SpriteMask* m : masks)
            if (s.order >= m->back_order && s.order <= m->front_order) out.push_back(m);
        return out;
    };

    for (std::size_t i = 0; i < items.size();) {
        const WorldDraw& d = items[i];
        if (d.particles) {
            draw_particles(*d.particles, view, painter);
            ++i;
            continue;
        }
        const Sprite& s = *d.sprite;
        if (s.mask_interaction == MaskInteraction::none || !compositor) {
            draw_sprite(s);
            ++i;
            continue;
        }
        // A run of sprites masked alike, drawn together.
        const std::vector<const SpriteMask*> acting = masks_for(s);
        // The run covers only neighbours in drawing order, so grouping cannot change what lies on
        // top of what. A particle system, a different interaction or a different mask list ends
        // it.
        std::size_t end = i + 1;
        while (end < items.size() && items[end].sprite && items[end].sprite->mask_interaction == s.mask_interaction &&
               masks_for(*items[end].sprite) == acting)
            ++end;
        const bool inside = s.mask_interaction == MaskInteraction::visible_inside_mask;
        if (acting.empty()) {
            // Nothing covers them: shown everywhere outside, nowhere inside.
            if (!inside)
                for (std::size_t k = i; k < end; ++k) draw_sprite(*items[k].sprite);
            i = end;
            continue;
        }
        painter.flush();  // what is below goes to the frame before the target changes
        bool ok = compositor->draw(
            frame, static_cast<int>(view.frame_w), static_cast<int>(view.frame_h),
            inside ? MaskSide::inside : MaskSide::outside,
            [&] {
                // Each of the two callbacks flushes its own pictures, so that masks and sprites
                // are not still queued together when the compositor carries on.
                for (const SpriteMask* m : acting) draw_mask(*m, view, painter);
                painter.flush();
            },
            [&] {
                for (std::size_t k = i; k < end; ++k) draw_sprite(*items[k].sprite);
                painter.flush();
            });
        // When compositing fails, the run is painted without masks rather than left out.
        if (!ok) {
            painter.warn_once(std::string("cannot apply sprite masks: ") + SDL_GetError());
            for (std::size_t k = i; k < end; ++k) draw_sprite(*items[k].sprite);
        }
        i = end;
    }
    painter.flush();
}

}  // namespace bakery
