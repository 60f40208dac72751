#include "platform/services/parental_gate.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ui.h"
#include "platform/services/number_words.h"

namespace bakery {

BAKERY_CLASS(ParentalGateKey)

void ParentalGateKey::Press() {
    if (ParentalGate* gate = ParentalGate::find(engine())) {
        if (digit < 0) gate->cancel(engine());
        else gate->press_digit(engine(), digit);
    }
}

ParentalGate::ParentalGate(bool enabled, std::uint32_t seed) : enabled_(enabled), random_(seed) {}

void ParentalGate::ask(Engine& engine, std::function<void()> answered, std::function<void()> cancelled) {
    ParentalGate* gate = find(engine);
    if (!gate || !gate->enabled_) {
        if (answered) answered();
        return;
    }
    if (gate->open_) {
        // Another asking takes the place of the waiting one, which is given up; the task stays, so asking
        // again is no way to a fresh try.
        std::function<void()> replaced = std::move(gate->cancelled_);
        gate->answered_ = std::move(answered);
        gate->cancelled_ = std::move(cancelled);
        if (replaced) replaced();
        return;
    }
    gate->answered_ = std::move(answered);
    gate->cancelled_ = std::move(cancelled);
    gate->open_ = true;
    if (!gate->resting(engine)) gate->show_task();
    gate->build(engine);
    gate->refresh(engine);
    engine.log().log("Parental gate shown");
}

double ParentalGate::rest_seconds_left(const Engine& engine) const {
    return std::max(0.0, rest_until_ - engine.clock().time());
}

std::string ParentalGate::answer() const { return number_ > 0 ? std::to_string(number_) : std::string(); }

void ParentalGate::show_task() {
    // Every four-digit number alike: the first digit is no easier to guess than the others.
    std::uniform_int_distribution<int> pick(1000, 9999);
    number_ = pick(random_);
    task_ = number_in_words(number_);
    entered_.clear();
    ++tasks_;
}

// Every frame while open (paused ones too): the backdrop keeps covering a screen that changed size, and a
// rest that is over brings the task.
void ParentalGate::follow(Engine& engine) {
    if (!open_) return;
    cover_the_screen(engine);
    if (number_ > 0) return;
    if (!resting(engine)) {
        show_task();
        engine.log().log("Parental gate rested; its task shows");
    }
    refresh(engine);
}

// The backdrop is as large as the screen (in reference pixels) and no larger: it takes every tap around the
// panel, and a picture much larger than the screen is more than a renderer may be able to draw.
void ParentalGate::cover_the_screen(const Engine& engine) {
    UiRect* backdrop = backdrop_.get();
    const Object* canvas = canvas_.get();
    const auto* scaler = canvas ? canvas->get_component<CanvasScaler>() : nullptr;
    if (!backdrop || !scaler) return;
    const float scale = std::max(scaler->scale_factor(engine), 1e-3f);
    backdrop->size = {static_cast<float>(engine.screen_width()) / scale + 2, static_cast<float>(engine.screen_height()) / scale + 2};
}

void ParentalGate::press_digit(Engine& engine, int digit) {
    if (!open_ || number_ == 0 || digit < 0 || digit > 9) return;
    entered_ += static_cast<char>('0' + digit);
    if (entered_.size() < kAnswerLength) {
        refresh(engine);
        return;
    }
    if (entered_ == answer()) {
        wrong_in_a_row_ = 0;
        ++answered_count_;
        last_task_answered_ = tasks_;
        engine.log().log("Parental gate passed");
        close(engine, true);
        return;
    }
    engine.log().log("Parental gate: wrong answer");
    if (++wrong_in_a_row_ >= kWrongAnswersBeforeRest) {
        wrong_in_a_row_ = 0;
        rest_until_ = engine.clock().time() + kRestSeconds;
        engine.log().log("Parental gate: " + std::to_string(kWrongAnswersBeforeRest) +
                         " wrong answers in a row; it rests for " + std::to_string(static_cast<int>(kRestSeconds)) + " s");
    }
    close(engine, false);
}

void ParentalGate::cancel(Engine& engine) {
    if (!open_) return;
    engine.log().log("Parental gate closed");
    close(engine, false);
}

void ParentalGate::close(Engine& engine, bool answered) {
    if (Object* c = canvas_.get(); c && !c->destroying()) engine.world().destroy_now(*c);
    canvas_.reset();
    backdrop_.reset();
    keypad_.reset();
    boxes_.reset();
    hourglass_.reset();
    task_text_.reset();
    box_texts_.clear();
    open_ = false;
    number_ = 0;
    task_.clear();
    entered_.clear();
    // The continuation runs last, with the check closed: it may ask again.
    std::function<void()> next = answered ? std::move(answered_) : std::move(cancelled_);
    answered_ = nullptr;
    cancelled_ = nullptr;
    if (next) next();
}

void ParentalGate::refresh(const Engine& engine) {
    const bool task_showing = number_ > 0;
    if (Object* k = keypad_.get()) k->set_active(task_showing);
    if (Object* b = boxes_.get()) b->set_active(task_showing);
    if (Object* h = hourglass_.get()) h->set_active(!task_showing);
    if (Text* t = task_text_.get()) {
        if (task_showing) {
            t->text = task_;
            rest_shown_ = -1;
        } else {
            const int seconds = static_cast<int>(std::ceil(rest_seconds_left(engine)));
            if (seconds != rest_shown_)
                t->text = "Too many wrong answers. Please try again in " + std::to_string(seconds) +
                          (seconds == 1 ? " second." : " seconds.");
            rest_shown_ = seconds;
        }
    }
    for (std::size_t i = 0; i < box_texts_.size(); ++i)
        if (Text* t = box_texts_[i].get()) t->text = i < entered_.size() ? std::string(1, entered_[i]) : "";
}

namespace {

// The look of the check: the game's palette (a cream panel, blue keys with white digits).
const Color kInk{0.24f, 0.15f, 0.1f, 1};
const Color kPanel{1, 0.95f, 0.88f, 1};          // #FFF3E0
const Color kKey{0.26f, 0.65f, 0.96f, 1};         // #42A5F5
const Color kBox{1, 1, 1, 1};
const Color kBoxEdge{0.65f, 0.44f, 0.28f, 1};     // #A47148
const Color kClose{0.56f, 0.56f, 0.56f, 1};

Object& element(World& world, Object* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    Object& o = world.create_object(name, parent);
    auto& r = o.add_component<UiRect>();
    r.anchor = anchor;
    r.offset = offset;
    r.size = size;
    return o;
}

Text& label(World& world, Object& parent, const std::string& name, float size, Vec2 offset, Vec2 box) {
    Object& o = element(world, &parent, name, {0.5f, 0}, offset, box);
    auto& x = o.add_component<Text>();
    x.font_size = size;
    x.color = kInk;
    return x;
}

Object& key(World& world, Object& parent, const std::string& name, int digit, Vec2 anchor, Vec2 offset, Vec2 size,
            const std::string& face, Color color) {
    Object& o = element(world, &parent, name, anchor, offset, size);
    auto& img = o.add_component<UiImage>();
    img.color = color;
    img.shadow = 8;
    o.add_component<ParentalGateKey>().digit = digit;
    auto& b = o.add_component<Button>();
    b.on_click.push_back({Ref<Object>(o), "Press", {}});
    if (!face.empty()) {
        Object& t = element(world, &o, name + "Face", {0.5f, 0.5f}, {0, 0}, size);
        auto& x = t.add_component<Text>();
        x.text = face;
        x.font_size = size.y * 0.6f;
        x.color = {1, 1, 1, 1};
    }
    return o;
}

}  // namespace

// The panel, in reference pixels (1920 × 1080, scaled with the screen as every canvas is):
//   1500 × 1000, centred, over a dimmed backdrop the size of the screen;
//   the close button at its top right corner (150 across);
//   the title, the number in words (up to two lines, clear of the close button), four answer boxes;
//   ten number keys 170 across in two rows of five (1 2 3 4 5 / 6 7 8 9 0), 40 apart.
// The backdrop around the panel closes the check when tapped. docs/reliability.md works out from these
// sizes how seldom random taps get through.
void ParentalGate::build(Engine& engine) {
    if (canvas_) return;
    World& world = engine.world();
    Object& canvas = world.create_object("ParentalGate");
    canvas.add_component<Canvas>().order = kCanvasOrder;
    canvas.add_component<CanvasScaler>();
    world.keep_across_loads(canvas);
    canvas_ = &canvas;
    Object& backdrop = key(world, canvas, "ParentalGateBackdrop", ParentalGateKey::kOutside, {0.5f, 0.5f}, {0, 0},
                           {1920, 1080}, "", {0, 0, 0, 0.6f});
    auto* dim = backdrop.get_component<UiImage>();
    dim->shape = "rectangle";
    dim->shadow = 0;
    backdrop_ = backdrop.get_component<UiRect>();
    cover_the_screen(engine);
    Object& panel = element(world, &backdrop, "ParentalGatePanel", {0.5f, 0.5f}, {0, 0}, {1500, 1000});
    auto& p = panel.add_component<UiImage>();
    p.color = kPanel;
    p.outline_width = 4;
    p.corner_radius = 0.06f;
    label(world, panel, "ParentalGateTitle", 56, {0, 95}, {1100, 80}).text = "For grown-ups: type this number";
    task_text_ = &label(world, panel, "ParentalGateTask", 76, {0, 225}, {1100, 190});

    Object& boxes = element(world, &panel, "ParentalGateAnswer", {0.5f, 0}, {0, 415}, {620, 150});
    boxes_ = &boxes;
    for (std::size_t i = 0; i < kAnswerLength; ++i) {
        const float x = (static_cast<float>(i) - (static_cast<float>(kAnswerLength) - 1) / 2) * 160.0f;
        Object& box = element(world, &boxes, "GateBox" + std::to_string(i), {0.5f, 0.5f}, {x, 0}, {130, 150});
        auto& img = box.add_component<UiImage>();
        img.color = kBox;
        img.outline_color = kBoxEdge;
        img.outline_width = 4;
        Text& digit = label(world, box, "GateBox" + std::to_string(i) + "Digit", 100, {0, 75}, {130, 150});
        box_texts_.emplace_back(&digit);
    }

    Object& keypad = element(world, &panel, "ParentalGateKeys", {0.5f, 0}, {0, 715}, {1040, 380});
    keypad_ = &keypad;
    for (int d = 0; d <= 9; ++d) {
        const int col = (d + 9) % 10 % 5, row = (d + 9) % 10 / 5;  // 1 2 3 4 5 / 6 7 8 9 0
        key(world, keypad, "GateDigit" + std::to_string(d), d, {0.5f, 0.5f}, {(col - 2) * 210.0f, (row - 0.5f) * 210.0f},
            {170, 170}, std::to_string(d), kKey);
    }
    key(world, panel, "GateClose", ParentalGateKey::kClose, {1, 0}, {-100, 100}, {150, 150}, "X", kClose);
    // While the check rests: an hourglass where the keys were.
    Object& hourglass = element(world, &panel, "ParentalGateHourglass", {0.5f, 0}, {0, 640}, {400, 400});
    hourglass.add_component<UiImage>().image = ParentalGateKey::kHourglass;
    hourglass_ = &hourglass;
}

}  // namespace bakery
