#pragma once
// Screen-space user interface: canvases, rectangles, buttons, images and text.
//
// A Canvas object holds UI elements as its descendants. Its CanvasScaler gives the reference resolution
// the layout is authored at and how to fit other screens: scale = 2^lerp(log2(w/ref_w), log2(h/ref_h), match),
// so match 0 follows the width, 1 the height. A UiRect places an element inside its parent's rectangle
// (or the canvas): `anchor` is a point of the parent (0,0 top-left, 1,1 bottom-right), `offset` moves the
// element's `pivot` from there in reference pixels (y down), `size` is in reference pixels.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/op_arg.h"
#include "platform/core/registry.h"

namespace bakery {

class Engine;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, top-left corner
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

class Canvas : public Component {
public:
    int order = 0;  // canvases draw and take the pointer in this order, highest on top
    static void describe(ClassBuilder<Canvas>& c) { c.field("order", &Canvas::order); }
};

class CanvasScaler : public Component {
public:
    Vec2 reference_resolution{1920, 1080};
    float match = 0.5f;  // the match weight: 0 width, 1 height
    float scale_factor(const Engine& engine) const;
    static void describe(ClassBuilder<CanvasScaler>& c) {
        c.field("reference_resolution", &CanvasScaler::reference_resolution);
        c.field("match", &CanvasScaler::match);
    }
};

class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{100, 100};
    static void describe(ClassBuilder<UiRect>& c) {
        c.field("anchor", &UiRect::anchor);
        c.field("pivot", &UiRect::pivot);
        c.field("offset", &UiRect::offset);
        c.field("size", &UiRect::size);
    }
};

// What a button click runs: an operation of the target object's behaviours, with an optional argument.
struct ClickBinding {
    Ref<Object> target;
    std::string operation;
    OpArg arg;
};

// Sends each binding's operation to its target, in order, as a click does. `who` names the sender in the
// error line for a target that has been destroyed ("button \"Home\"").
void run_bindings(Component& sender, const std::vector<ClickBinding>& bindings, std::string_view who);

template <>
struct FieldCodec<ClickBinding> {
    static constexpr std::string_view kind = "click binding";
    static void read(const nlohmann::json& v, ClickBinding& out, const ReadContext& ctx);
    static nlohmann::json write(const ClickBinding& b);
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ClickBinding> on_click;
    bool pressed = false;  // the pointer went down on it and is still held (for its pressed look)

    // Runs the bindings, as a click does.
    void click();
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<Button>& c) {
        c.field("interactable", &Button::interactable);
        c.field("on_click", &Button::on_click);
    }
};

// An image fills its rectangle: an art file, or a shape (rectangle, rounded_rect, circle, ellipse).
// Look: `outline_width` and `shadow` are reference pixels (0: none); an outline colour with alpha 0 is a
// shade darker than the fill; `shadow` is the depth of a darker copy drawn below it, into which a pressed
// button sinks; `corner_radius` is the rounded_rect's corner as a fraction of the smaller side.
// `icon` is a second picture drawn centred over the image, `icon_size` of the rectangle's smaller side
// (a button's glyph); it is part of the image, so it takes the pointer as the image does.
// On a Button's object the image shows the button's state: darker while pressed, faded when not
// interactable. An image hides the buttons below it from the pointer unless `raycast_target` is false (a
// hint drawn over what it points at).
class UiImage : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycast_target = true;
    std::string shape = "rounded_rect";
    std::string image;
    Color outline_color{0, 0, 0, 0};
    float outline_width = 0;
    float corner_radius = 0.2f;
    float shadow = 0;
    std::string icon;
    float icon_size = 0.6f;
    static void describe(ClassBuilder<UiImage>& c) {
        c.field("color", &UiImage::color);
        c.field("shape", &UiImage::shape);
        c.field("image", &UiImage::image).naming(ContentName::picture);
        c.field("outline_color", &UiImage::outline_color);
        c.field("outline_width", &UiImage::outline_width);
        c.field("corner_radius", &UiImage::corner_radius);
        c.field("shadow", &UiImage::shadow);
        c.field("icon", &UiImage::icon).naming(ContentName::picture);
        c.field("icon_size", &UiImage::icon_size);
        c.field("raycast_target", &UiImage::raycast_target);
    }
};

// Text inside its object's rectangle, wrapped at the rectangle's width, centred vertically, made smaller
// when it would not fit. `font` is a face of the game's font: regular, bold or light. `outline_width` is
// in reference pixels (0: none).
class Text : public Component {
public:
    std::string text;
    float font_size = 48;  // reference pixels
    Color color{0.24f, 0.15f, 0.1f, 1};
    std::string align = "center";  // left, center, right
    std::string font = "bold";
    Color outline_color{1, 1, 1, 1};
    float outline_width = 0;

    // Longer texts take the font library long to lay out (it grows with the square of a word's length),
    // and no label of the game comes near.
    static constexpr std::size_t kMostCharacters = 1000;
    static std::string check_text(const std::string& text) {
        std::size_t characters = 0;
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 lead bytes
        return characters > kMostCharacters ? "a text of at most 1000 characters" : "";
    }

    static void describe(ClassBuilder<Text>& c) {
        c.field("text", &Text::text, &check_text);
        c.field("font_size", &Text::font_size);
        c.field("color", &Text::color);
        c.field("align", &Text::align);
        c.field("font", &Text::font);
        c.field("outline_color", &Text::outline_color);
        c.field("outline_width", &Text::outline_width);
    }
};

// Layout.
Object* canvas_of(const Object& element);
float canvas_scale(const Engine& engine, const Object& canvas);
ScreenRect ui_screen_rect(const Engine& engine, const Object& element);
// Every active UI element under every active canvas, in draw order (lowest canvas order first, then
// hierarchy order): the last one that contains a point is on top.
std::vector<Object*> ui_draw_order(const Engine& engine);

}  // namespace bakery
