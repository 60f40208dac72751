#include "hints/IdleHint.h"

#include <algorithm>
#include <cmath>

#include "hints/SceneStep.h"
#include "platform/core/engine.h"
#include "platform/render/screen_bounds.h"

namespace bakery {

BAKERY_CLASS(IdleHint)

namespace {

// The fingertip of the hand picture (hints/hand), as a fraction of its rectangle, when it points up.
constexpr Vec2 kFingertip{0.45f, 0.03f};

float smooth(float u) { return u * u * (3 - 2 * u); }
Vec2 lerp(Vec2 a, Vec2 b, float u) { return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; }

bool on_screen(const Engine& engine, const ScreenRect& r) {
    const Vec2 c = r.centre();
    return c.x >= 0 && c.y >= 0 && c.x <= static_cast<float>(engine.screen_width()) &&
           c.y <= static_cast<float>(engine.screen_height());
}

}  // namespace

std::optional<ScreenRect> IdleHint::area_of(const Engine& engine, const Object& object) {
    if (auto r = ui_element_rect(engine, object)) return r;
    if (auto b = screen_bounds(engine, object)) return b;
    std::optional<ScreenRect> box;
    for (Object* child : object.children()) {
        if (!child->active()) continue;
        if (auto b = area_of(engine, *child)) box = box ? united(*box, *b) : *b;
    }
    return box;
}

void IdleHint::setup() {
    for (SceneStep* s : SceneStep::in_order(world())) steps_.emplace_back(s);
    Object* h = hand.get();
    auto* rect = h ? h->get_component<UiRect>() : nullptr;
    if (!rect || !h->get_component<UiImage>() || !canvas_of(*h)) {
        engine().log().warning("IdleHint on \"" + object().path() +
                               "\": its hand must be a UI element with a UiRect and a UiImage under a canvas; no hand shows");
        hand = Ref<Object>();  // nothing of the scene is moved or hidden in its place
        return;
    }
    rect->anchor = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    hide();
}

void IdleHint::hide() {
    showing_ = false;
    if (Object* h = hand.get(); h && h->active_self()) h->set_active(false);
}

bool IdleHint::ready_to_show(const SceneStep& step, const std::optional<ScreenRect>& thing) const {
    return thing && !touching_thing_ && time() - idle_since_ >= wait_ && !engine().input().pointer_held() &&
           (step.move == SceneStep::Move::tap || step.to.get());
}

SceneStep* IdleHint::current_step() const {
    for (const Ref<SceneStep>& s : steps_)
        if (SceneStep* step = s.get(); step && !step->is_done()) return step;
    return nullptr;
}

bool IdleHint::reachable(const Object& thing, const ScreenRect& area) const {
    // The UI takes a press before any 2D shape, and the topmost image or button there takes it: that must be
    // the thing itself (or what it holds), or, for a thing in the world, nothing.
    const Vec2 middle = area.centre();
    const Object* own_canvas = hand.get() ? canvas_of(*hand.get()) : nullptr;
    const Object* top = nullptr;
    for (Object* o : ui_draw_order(engine())) {
        if (canvas_of(*o) == own_canvas) continue;
        const auto* image = o->get_component<UiImage>();
        const bool takes_press = o->get_component<Button>() || (image && image->raycast_target);
        if (takes_press && ui_screen_rect(engine(), *o).contains(middle)) top = o;
    }
    for (const Object* p = top; p; p = p->parent())
        if (p == &thing) return true;
    return top == nullptr;
}

void IdleHint::step() {
    SceneStep* current = current_step();
    if (current != step_.get()) {
        step_ = Ref<SceneStep>(current);
        available_ = false;
        hide();
    }
    if (!current) return;

    Object* thing_object = current->thing.get();
    std::optional<ScreenRect> thing;
    if (thing_object && thing_object->active()) thing = area_of(engine(), *thing_object);
    if (thing && (!on_screen(engine(), *thing) || !reachable(*thing_object, *thing))) thing.reset();
    Object* own_hint = current->shown_by.get();
    const bool available = thing && !(own_hint && own_hint->active());
    if (available != available_) {
        // The step begins for the child when its thing is there to touch and nothing else shows it.
        available_ = available;
        idle_since_ = step_began_ = time();
        wait_ = first_wait;
        hide();
    }
    if (!available) return;

    const Input& in = engine().input();
    if (in.pointer_went_down()) {
        pressed_at_ = time();
        touching_thing_ = thing->contains(in.pointer_position());
        if (touching_thing_) hide();  // it goes at the first touch on the right thing
    }
    if (in.pointer_held() || in.pointer_came_up()) idle_since_ = time();
    if (in.pointer_came_up()) {
        // A touch begun on this step that did not do it (else the step would have changed): show it again
        // sooner. The release of the touch that did the step before is no try at this one.
        touching_thing_ = false;
        if (pressed_at_ >= step_began_) wait_ = wait_after_try;
    }

    if (!showing_ && ready_to_show(*current, thing)) {
        showing_ = true;
        shown_since_ = time();
    }
    if (showing_) show(*current, *thing, shown_since_);
}

void IdleHint::show(const SceneStep& step, const ScreenRect& thing, double since) {
    Object* h = hand.get();
    if (!h) return;
    auto* rect = h->get_component<UiRect>();
    auto* image = h->get_component<UiImage>();
    Object* canvas = canvas_of(*h);
    if (!rect || !image || !canvas) return;
    const float scale = canvas_scale(engine(), *canvas);
    const float hw = rect->size.x * scale, hh = rect->size.y * scale;
    const float sw = static_cast<float>(engine().screen_width()), sh = static_cast<float>(engine().screen_height());

    // The hand stands below the thing pointing up, or above it pointing down where there is no room below;
    // its fingertip reaches a little way into the thing's edge, so the two meet but the thing stays seen.
    const float inset = std::min(0.15f * thing.h, 0.12f * hh);
    const bool below = thing.y + thing.h - inset + (1 - kFingertip.y) * hh <= sh;
    const Vec2 edge{thing.centre().x, below ? thing.y + thing.h - inset : thing.y + inset};
    const Vec2 away{0, below ? 1.0f : -1.0f};

    std::optional<ScreenRect> target;
    if (Object* to = step.to.get(); to && to->active()) target = area_of(engine(), *to);
    if (!target) target = thing;

    const float u = static_cast<float>(std::fmod(time() - since, static_cast<double>(cycle)) / cycle);
    Vec2 tip = edge;
    float alpha = 1;
    const Vec2 goal = target->centre();
    switch (step.move) {
        case SceneStep::Move::tap: {
            // A poke: in to the edge, a short press, back out a little.
            const float out = 0.1f * hh;
            const float d = u < 0.4f ? 1 - smooth(u / 0.4f) : (u < 0.6f ? 0 : smooth((u - 0.6f) / 0.4f));
            tip = {edge.x + away.x * out * d, edge.y + away.y * out * d};
            break;
        }
        case SceneStep::Move::carry:
        case SceneStep::Move::slide: {
            // Rest on the thing, carry it to the place, rest there and fade.
            if (u < 0.3f) tip = edge;
            else if (u < 0.75f) tip = lerp(edge, goal, smooth((u - 0.3f) / 0.45f));
            else tip = goal;
            alpha = u < 0.85f ? 1 : 1 - (u - 0.85f) / 0.15f;
            break;
        }
        case SceneStep::Move::rub:
        case SceneStep::Move::sweep:
        case SceneStep::Move::cut: {
            // From the thing to one end of the place, then across it: back and forth for a rub or a sweep,
            // once from right to left for a cut.
            const float y = goal.y;
            const Vec2 right{target->x + 0.85f * target->w, y}, left{target->x + 0.15f * target->w, y};
            if (u < 0.3f) tip = edge;
            else if (u < 0.45f) tip = lerp(edge, right, smooth((u - 0.3f) / 0.15f));
            else if (step.move == SceneStep::Move::cut) tip = lerp(right, left, smooth(std::min(1.0f, (u - 0.45f) / 0.4f)));
            else {
                const float w = (u - 0.45f) / 0.55f * 2;  // two passes
                const float across = w < 1 ? smooth(w) : 1 - smooth(w - 1);
                tip = lerp(right, left, across);
            }
            alpha = u < 0.9f ? 1 : 1 - (u - 0.9f) / 0.1f;
            break;
        }
    }

    // The hand's rectangle from its fingertip, kept inside the window.
    float x = below ? tip.x - kFingertip.x * hw : tip.x - (1 - kFingertip.x) * hw;
    float y = below ? tip.y - kFingertip.y * hh : tip.y - (1 - kFingertip.y) * hh;
    x = std::clamp(x, 0.0f, std::max(0.0f, sw - hw));
    y = std::clamp(y, 0.0f, std::max(0.0f, sh - hh));
    rect->offset = {(x + hw / 2) / scale, (y + hh / 2) / scale};
    h->set_local_rotation({0, 0, below ? 0.0f : 180.0f});
    image->color.a = std::clamp(alpha, 0.0f, 1.0f);
    if (!h->active_self()) h->set_active(true);
}

void IdleHint::dump_state(nlohmann::json& out) const {
    out["showing"] = showing_;
    const SceneStep* s = step_.get();
    out["step"] = s ? nlohmann::json(s->object().path()) : nlohmann::json(nullptr);
    if (s && s->thing.get()) out["thing"] = s->thing.get()->path();
    if (s) out["move"] = s->class_info().field("move")->write(*s);
}

}  // namespace bakery
