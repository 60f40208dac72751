/*
 * Places UI elements in window pixels, lists them in drawing order, and reads, writes and runs
 * click bindings. A rectangle comes from walking up to the canvas for the scale and recursing
 * through the parents for the origin, computed anew on each call. A binding's operation is checked
 * against its target when read and sent as a message when clicked, by which time the target may be
 * gone.
 */
#include "platform/render/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/content_json.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(Canvas)
BAKERY_CLASS(CanvasScaler)
BAKERY_CLASS(UiRect)
BAKERY_CLASS(Button)
BAKERY_CLASS(UiImage)
BAKERY_CLASS(Text)

float CanvasScaler::scale_factor(const Engine& engine) const {
    // The minimum of 1 prevents division by a zero or negative reference size.
    float w = static_cast<float>(engine.screen_width()) / std::max(1.0f, reference_resolution.x);
    float h = static_cast<float>(engine.screen_height()) / std::max(1.0f, reference_resolution.y);
    float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms balances opposite ratios: twice the width and half the height at match
    // 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
}

void FieldCodec<ClickBinding>::read(const nlohmann::json& v, ClickBinding& out, const ReadContext& ctx) {
    // The steps after each check rely on it having held, so `fail` must not return.
    if (!v.is_object()) ctx.fail("a click binding {\"target\": \"id\", \"operation\": \"Name\", \"arg\": ...}", v);
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "operation" && key != "arg")
            ctx.at(key).fail("no key \"" + text_for_message(key, 80) + "\" in a click binding (target, operation, arg)");
    if (!v.contains("target")) ctx.fail("a \"target\" (an object id)");
    if (!v.contains("operation") || !v["operation"].is_string())
        ctx.at("operation").fail("an operation name", v.value("operation", nlohmann::json()));
    const nlohmann::json& t = v["target"];
    // A bare string is shorthand for an object of the form {"ref": "id"}.
    nlohmann::json ref = t.is_string() ? nlohmann::json{{"ref", t}} : t;
    Object* target = read_object_ref(ref, ctx.at("target"));
    if (!target) ctx.at("target").fail("an object id", t);
    out.target = Ref<Object>(target);
    out.operation = v["operation"].get<std::string>();
    bool found = false;
    // The target's components must already exist when the binding is read, since the operation is
    // looked up on them.
    for (const auto& c : target->components())
        if (c->class_info().operation(out.operation)) found = true;
    if (!found)
        ctx.at("operation").fail("an operation of a behaviour on \"" + text_for_message(target->name()) + "\", but none has \"" +
                                 text_for_message(out.operation, 80) + "\"");
    // A missing or null "arg" leaves this empty value, clearing whatever `out` held before.
    out.arg = std::monostate{};
    if (v.contains("arg")) {
        const nlohmann::json& a = v["arg"];
        // Tested before `is_number`, which is true for integers as well: 3 stays an int and 3.0
        // becomes a double. An integer outside the int range is refused, not turned into a double.
        if (a.is_number_integer()) {
            std::optional<int> i = json_int(a);
            if (!i) ctx.at("arg").fail("an integer from -2147483648 to 2147483647", a);
            out.arg = *i;
        } else if (a.is_number())
            out.arg = a.get<double>();
        else if (a.is_string())
            out.arg = a.get<std::string>();
        else if (a.is_object())
            out.arg = Ref<Object>(read_object_ref(a, ctx.at("arg")));
        else if (!a.is_null())
            ctx.at("arg").fail("a number, a text or an object reference", a);
    }
}

nlohmann::json FieldCodec<ClickBinding>::write(const ClickBinding& b) {
    nlohmann::json out{{"target", write_object_path(b.target.get())}, {"operation", b.operation}};
    // At most one of these matches; an empty argument writes no "arg" key, which `read` accepts.
    if (auto* i = std::get_if<int>(&b.arg)) out["arg"] = *i;
    if (auto* d = std::get_if<double>(&b.arg)) out["arg"] = *d;
    if (auto* s = std::get_if<std::string>(&b.arg)) out["arg"] = *s;
    if (auto* r = std::get_if<Ref<Object>>(&b.arg)) out["arg"] = write_object_path(r->get());
    return out;
}

void run_bindings(Component& sender, const std::vector<ClickBinding>& bindings, std::string_view who) {
    // Copy: a binding may load a scene or change the sender.
    auto now = bindings;
    for (const auto& b : now) {
        Object* target = b.target.get();
        // A destroyed target is logged and skipped, so the remaining bindings still run.
        if (!target) {
            sender.engine().log().error(std::string(who) + ": the target of \"" + b.operation + "\" has been destroyed");
            continue;
        }
        sender.world().send_message(*target, b.operation, b.arg);
    }
}

// `interactable` is not consulted here; a caller to whom it matters has to test it first.
void Button::click() { run_bindings(*this, on_click, "button \"" + object().name() + "\""); }

void Button::dump_state(nlohmann::json& out) const { out["pressed"] = pressed; }

// The search starts at the element itself, so a canvas object is its own canvas, and the nearest
// one wins.
Object* canvas_of(const Object& element) {
    for (const Object* o = &element; o; o = o->parent())
        if (o->get_component<Canvas>()) return const_cast<Object*>(o);
    return nullptr;
}

float canvas_scale(const Engine& engine, const Object& canvas) {
    const auto* scaler = canvas.get_component<CanvasScaler>();
    return scaler ? scaler->scale_factor(engine) : 1.0f;
}

ScreenRect ui_screen_rect(const Engine& engine, const Object& element) {
    const Object* canvas = canvas_of(element);
    ScreenRect parent_rect{0, 0, static_cast<float>(engine.screen_width()), static_cast<float>(engine.screen_height())};
    const auto* rect = element.get_component<UiRect>();
    // The canvas fills the window whatever its own UiRect says, as does an object without one.
    if (!rect || &element == canvas) return parent_rect;
    float scale = canvas ? canvas_scale(engine, *canvas) : 1.0f;
    // A parent without a UiRect ends the chain: the element is then placed against the whole
    // window, even if a higher ancestor has a rectangle.
    if (element.parent() && element.parent() != canvas && element.parent()->get_component<UiRect>())
        parent_rect = ui_screen_rect(engine, *element.parent());
    Vec3 s = element.local_scale();
    // Only the element's own scale affects its size; a parent's scale reaches it through the
    // parent's rectangle, and so changes its position alone.
    float w = rect->size.x * scale * s.x;
    float h = rect->size.y * scale * s.y;
    // In a 1920 pixel wide parent at x 0 and scale 1, anchor 0.5 and offset 10 give 970; with
    // width 100 and pivot 0.5 the left edge is 920.
    float ax = parent_rect.x + rect->anchor.x * parent_rect.w + rect->offset.x * scale;
    float ay = parent_rect.y + rect->anchor.y * parent_rect.h + rect->offset.y * scale;
    return {ax - rect->pivot.x * w, ay - rect->pivot.y * h, w, h};
}

namespace {
void collect(Object& o, std::vector<Object*>& out) {
    // An inactive object hides its whole subtree.
    if (!o.active()) return;
    // Added before its children, so that they draw on top of it.
    if (o.get_component<UiRect>()) out.push_back(&o);
    for (Object* c : o.children()) collect(*c, out);
}
}  // namespace

std::vector<Object*> ui_draw_order(const Engine& engine) {
    std::vector<Object*> canvases;
    for (Object* o : engine.world().roots())
        if (o->active() && o->get_component<Canvas>()) canvases.push_back(o);
    // Stable, so canvases of equal order keep the order of the world's roots.
    std::stable_sort(canvases.begin(), canvases.end(), [](Object* a, Object* b) {
        return a->get_component<Canvas>()->order < b->get_component<Canvas>()->order;
    });
    // Collection starts at each canvas's children, which keeps the canvas object itself out of the
    // list even if it has a UiRect.
    std::vector<Object*> out;
    for (Object* c : canvases)
        for (Object* child : c->children()) collect(*child, out);
    return out;
}

}  // namespace bakery
