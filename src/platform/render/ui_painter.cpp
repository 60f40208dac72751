/*
 * Walks the elements in UI draw order and turns each one's screen rectangle into a pixel
 * placement, which its picture and its text then share. The nearest button at or above an element
 * can darken, shrink, lower or fade it. Within one element the shadow comes first, then the
 * picture or shape, the icon and the text, so later parts cover earlier ones. Text becomes
 * textures held in the texture cache; colour and the last bit of scaling are applied when they are
 * drawn.
 */
#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/ui.h"

namespace bakery {

namespace {

// What a button does to the look of its own object and of everything under it.
struct ButtonState {
    // Never true together with `faded`: button_state sets it only for a button that is not faded.
    bool pressed = false;
    bool faded = false;
    float sink = 0;  // screen points the pressed button moves down
};

// Climbs from the element through its parents, so a label or icon under a button takes on that
// button's look.
ButtonState button_state(const Engine& engine, const Object& element) {
    ButtonState state;
    for (const Object* o = &element; o; o = o->parent()) {
        const Button* b = o->get_component<Button>();
        if (!b) continue;
        state.faded = !b->interactable || !b->enabled();
        state.pressed = b->pressed && !state.faded;
        if (state.pressed) {
            const UiImage* img = o->get_component<UiImage>();
            const Object* canvas = canvas_of(*o);
            // Shadow depth is in canvas units, so the canvas scale turns it into screen points: a
            // shadow of 10 at scale 2 sinks 14 points, and no shadow sinks 12.
            float scale = canvas ? canvas_scale(engine, *canvas) : 1.0f;
            // Sinks into its shadow; a button without one still moves a little.
            state.sink = (img && img->shadow > 0 ? img->shadow * 0.7f : 6.0f) * scale;
        }
        // The nearest button decides alone; a button further up has no say, even when this one is
        // at rest.
        break;
    }
    return state;
}

// The same placement with another box size about the same centre, turning about the same point.
Placement resized(const Placement& p, Vec2 size) {
    Placement out = p;
    out.size = size;
    for (int axis = 0; axis < 2; ++axis) {
        float full = axis == 0 ? p.size.x : p.size.y, now = axis == 0 ? size.x : size.y;
        float& pivot = axis == 0 ? out.pivot.x : out.pivot.y;
        // The pivot is a fraction of the box, so it is restated for the new size. From width 200
        // to 100, pivot 0 becomes -0.5, which is still 100 pixels left of the centre. A side of
        // zero keeps its pivot, avoiding a division by zero.
        if (now > 0) pivot = 0.5f + (pivot - 0.5f) * full / now;
    }
    return out;
}

// Moves the colour halfway to its own grey and cuts its opacity: opaque red (1, 0, 0) becomes
// (0.65, 0.15, 0.15) at 0.55.
Color faded(Color c) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {(c.r + grey) / 2, (c.g + grey) / 2, (c.b + grey) / 2, c.a * 0.55f};
}

}  // namespace

// Both are kept as references, so the cache and the fonts must outlive the painter.
UiPainter::UiPainter(TextureCache& cache, FontLibrary& fonts) : cache_(cache), fonts_(fonts) {}

void UiPainter::draw(const Engine& engine, float to_px, PicturePainter& pictures) {
    for (Object* o : ui_draw_order(engine)) {
        const UiImage* image = o->get_component<UiImage>();
        const Text* text = o->get_component<Text>();
        if ((!image || !image->enabled()) && (!text || !text->enabled())) continue;
        const Object* canvas = canvas_of(*o);
        // Two scales are in play: `scale` takes canvas units (outline, shadow, font size) to
        // pixels, while `to_px` alone serves values already in screen points, such as `r` and
        // `state.sink`.
        const float scale = (canvas ? canvas_scale(engine, *canvas) : 1.0f) * to_px;
        const ScreenRect r = ui_screen_rect(engine, *o);
        const UiRect* rect = o->get_component<UiRect>();
        ButtonState state = button_state(engine, *o);

        Placement box;
        box.size = {r.w * to_px, r.h * to_px};
        box.centre = {(r.x + r.w / 2) * to_px, (r.y + r.h / 2 + state.sink) * to_px};
        box.angle = -o->rotation().z;
        box.pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
        // Must be read before the sizes are made positive below. A rectangle at x 100 with width
        // -40 is centred on 80, 40 wide and mirrored. draw_text does not use the flag, so text is
        // not mirrored.
        box.flip_x = box.size.x < 0;
        box.size = {std::abs(box.size.x), std::abs(box.size.y)};
        if (state.pressed) box.size = box.size * 0.97f;

        if (image && image->enabled()) {
            PictureLook look;
            look.fill = image->color;
            if (state.pressed) look.fill = darker(look.fill, 0.85f);
            if (state.faded) look.fill = faded(look.fill);
            Placement at = box;
            if (!image->image.empty()) {
                look.image = image->image;
                // The picture may get a smaller box than the element; resized keeps it turning
                // about the element's own pivot.
                at = resized(box, fit_inside(pictures.art_aspect(image->image), box.size));
            } else {
                auto kind = parse_shape_kind(image->shape);
                // A polygon needs corner points and none are set here, so it is handled like an
                // unknown name.
                if (!kind || *kind == ShapeKind::polygon) {
                    pictures.warn_once("image \"" + o->path() + "\": no shape \"" + image->shape +
                                       "\" (rectangle, rounded_rect, circle, ellipse); drawn as a rectangle");
                    kind = ShapeKind::rectangle;
                }
                look.shape = *kind;
                look.corner_radius = image->corner_radius;
                if (image->outline_width > 0) {
                    look.outline = image->outline_width * scale;
                    // An outline colour with zero opacity counts as not given, and a shade is
                    // asked for instead.
                    if (image->outline_color.a > 0)
                        look.outline_color = state.faded ? faded(image->outline_color) : image->outline_color;
                    else
                        look.outline_shade = kOutlineShade;
                }
            }
            if (image->shadow > 0 && image->image.empty()) {
                // The shadow stays where the button rests; a pressed button sinks into it.
                PictureLook shadow = look;
                // A pressed button's fill has already been darkened once above, hence the milder
                // factor for its shadow.
                shadow.fill = darker(look.fill, state.pressed ? 0.8f : 0.7f);
                shadow.outline = 0;
                Placement under = at;
                // `at` already includes the sink, so it is taken off again. With a shadow of 10
                // and both scales 1, the pressed box is 7 lower and its shadow 3 below that, still
                // 10 below the resting place.
                under.centre.y += (image->shadow * scale) - state.sink * to_px;
                pictures.draw(shadow, under);
            }
            pictures.draw(look, at);
            if (!image->icon.empty()) {
                PictureLook glyph;
                glyph.image = image->icon;
                // White leaves the icon's own colours alone, and the opacity follows the image's
                // colour. Fading white changes only its opacity.
                glyph.fill = state.faded ? faded(Color{1, 1, 1, image->color.a}) : Color{1, 1, 1, image->color.a};
                // Measured on the smaller side, so the icon stays inside a long button: a 200 by
                // 80 box with icon_size 0.5 gives a square of 40.
                float side = std::min(box.size.x, box.size.y) * std::clamp(image->icon_size, 0.0f, 1.0f);
                pictures.draw(glyph, resized(box, fit_inside(pictures.art_aspect(image->icon), {side, side})));
            }
        }
        if (text && text->enabled() && !text->text.empty()) {
            Color tint{1, 1, 1, 1};
            if (state.faded) tint.a = 0.55f;
            draw_text(*text, box, scale * std::abs(o->local_scale().y), tint, pictures);
        }
    }
}

// Finds or renders one text as a texture; nullptr means that rendering failed and the caller has
// nothing to draw. Unknown font and alignment names warn and fall back, so a slip in the data
// still shows text.
SDL_Texture* UiPainter::text_texture(const Text& text, int px, int outline, int wrap, PicturePainter& pictures) {
    auto face = parse_font_face(text.font);
    if (!face) {
        pictures.warn_once("text \"" + text.object().path() + "\": no font \"" + text.font +
                           "\" (regular, bold, light); drawn in bold");
        face = FontFace::bold;
    }
    auto align = parse_text_align(text.align);
    if (!align) {
        pictures.warn_once("text \"" + text.object().path() + "\": no alignment \"" + text.align +
                           "\" (left, center, right); centred");
        align = TextAlign::center;
    }
    // The key must hold everything that changes the rendered pixels, or two different texts would
    // share a texture. Colour is absent because it is applied when drawing. The text comes last,
    // so a colon inside it cannot be confused with the numbers before it.
    std::string key = "text:" + std::to_string(static_cast<int>(*face)) + ":" + std::to_string(px) + ":" +
                      std::to_string(outline) + ":" + std::to_string(wrap) + ":" +
                      std::to_string(static_cast<int>(*align)) + ":" + text.text;
    if (SDL_Texture* t = cache_.find(key)) return t;
    std::string error;
    SDL_Surface* s = fonts_.render(*face, px, outline, text.text, wrap, *align, error);
    if (!s) {
        pictures.warn_once(error);
        return nullptr;
    }
    return cache_.put(key, s);
}

void UiPainter::draw_text(const Text& text, const Placement& box, float scale, Color tint, PicturePainter& pictures) {
    const float wanted = text.font_size * scale;
    if (wanted < 2 || box.size.x < 2) return;
    // An outline that is asked for never rounds away: 0.3 pixels becomes 1.
    const int outline_px = text.outline_width > 0 ? std::max(1, static_cast<int>(std::lround(text.outline_width * scale))) : 0;
    // Rendered on the size ladder and drawn at the size asked for; made smaller until it fits the box.
    float size = wanted;
    SDL_Texture* tex = nullptr;
    float k = 1;
    int tw = 0, th = 0;
    // Each failed try shrinks the text to 0.85 of the last size. The sixth texture, at about 0.44
    // of the wanted size, is drawn even if it still does not fit.
    for (int attempt = 0; attempt < 6; ++attempt) {
        int px = PicturePainter::quantise(size);
        k = size / static_cast<float>(px);
        // The wrap width is in rendered pixels, hence the division: with k 0.9 a box 300 wide
        // wraps at 333, which is drawn about 300 wide.
        int wrap = static_cast<int>(box.size.x / k);
        tex = text_texture(text, px, 0, wrap, pictures);
        if (!tex) return;
        cache_.size(tex, tw, th);
        // Height gets more leeway than width: a box 40 high accepts text up to 47 high, while the
        // width may exceed the box by one pixel.
        bool fits = static_cast<float>(th) * k <= box.size.y * 1.15f + 1 && static_cast<float>(tw) * k <= box.size.x + 1;
        if (fits) break;
        size *= 0.85f;
    }
    const float w = static_cast<float>(tw) * k, h = static_cast<float>(th) * k;
    const float left = box.centre.x - box.size.x / 2;
    // A name that is neither left nor right is centred, matching the fallback in text_texture.
    float x = text.align == "left" ? left : text.align == "right" ? left + box.size.x - w : box.centre.x - w / 2;
    float y = box.centre.y - h / 2;
    // The pivot comes from the box and not from the text, so a turned label stays in place on its
    // button.
    const SDL_FPoint pivot{left + box.pivot.x * box.size.x, box.centre.y - box.size.y / 2 + box.pivot.y * box.size.y};
    auto copy = [&](SDL_Texture* t, float dx, float dy, float dw, float dh, Color c) {
        pictures.draw_texture(t, SDL_FRect{dx, dy, dw, dh}, box.angle, pivot, c);
    };
    if (outline_px > 0 && text.outline_color.a > 0) {
        int px = PicturePainter::quantise(size);
        // Converted to rendered pixels, since the texture is scaled by k when drawn: 3 pixels at k
        // 0.9 are rendered as 3 and appear as 2.7, the value `o` holds below.
        int outline_at_px = std::max(1, static_cast<int>(std::lround(static_cast<float>(outline_px) / k)));
        SDL_Texture* line = text_texture(text, px, outline_at_px, static_cast<int>(box.size.x / k), pictures);
        // If the outline cannot be rendered, the plain text below is still drawn.
        if (line) {
            int lw = 0, lh = 0;
            cache_.size(line, lw, lh);
            float o = static_cast<float>(outline_at_px) * k;
            Color c = text.outline_color;
            c.a *= tint.a;
            // The outlined text is wider by the outline on each side; its lines are aligned alike.
            float lx = text.align == "left" ? x - o : text.align == "right" ? x + w + o - static_cast<float>(lw) * k
                                                                            : box.centre.x - static_cast<float>(lw) * k / 2;
            copy(line, lx, y - o, static_cast<float>(lw) * k, static_cast<float>(lh) * k, c);
        }
    }
    Color c = text.color;
    c.a *= tint.a;
    copy(tex, x, y, w, h, c);
}

}  // namespace bakery
