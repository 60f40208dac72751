/*
 * Holds back an action until a sum is typed correctly on an on-screen keypad. ask() hands the
 * action to open(), which stores it, draws a task, builds the canvas if there is none and fills in
 * the texts. Each button carries a ParentalGateKey whose Press() leads to press_digit() or
 * cancel(). The stored action doubles as the open flag: while passed_ is empty, both of those do
 * nothing.
 */
#include "platform/services/parental_gate.h"

#include "platform/render/ui.h"

namespace bakery {

BAKERY_CLASS(ParentalGateKey)

void ParentalGateKey::Press() {
    if (ParentalGate* gate = ParentalGate::find(engine())) {
        if (digit < 0) gate->cancel(engine());
        else gate->press_digit(engine(), digit);
    }
}

ParentalGate::ParentalGate(bool enabled, std::uint32_t seed) : enabled_(enabled), random_(seed) {}

void ParentalGate::ask(Engine& engine, std::function<void()> passed) {
    ParentalGate* gate = find(engine);
    if (!gate || !gate->enabled_) {
        if (passed) passed();
        return;
    }
    gate->open(engine, std::move(passed));
}

void ParentalGate::open(Engine& engine, std::function<void()> passed) {
    passed_ = std::move(passed);
    // An empty action would read as a closed gate in is_open(), and the keys would do nothing; a
    // no-op keeps the gate answerable.
    if (!passed_) passed_ = [] {};
    new_task();
    if (!canvas_) build(engine);
    refresh();
    engine.log().log("Parental gate shown");
}

void ParentalGate::new_task() {
    // Two numbers whose sum has two digits: one tap cannot answer it.
    std::uniform_int_distribution<int> pick(3, 9);
    // Each number is 3 to 9, so 3 + 6 is drawn again, 3 + 7 = 10 is the smallest sum kept and 9 +
    // 9 = 18 the largest.
    do {
        first_ = pick(random_);
        second_ = pick(random_);
    } while (first_ + second_ < 10);
    entered_.clear();
    ++tasks_;
}

void ParentalGate::press_digit(Engine& engine, int digit) {
    if (!is_open() || digit < 0 || digit > 9) return;
    entered_ += static_cast<char>('0' + digit);
    const std::string want = std::to_string(first_ + second_);
    // The answer is judged as soon as it has as many digits as the sum: for 15, "1" waits, "15"
    // passes and "16" brings a new task.
    if (entered_.size() < want.size()) {
        refresh();
        return;
    }
    if (entered_ == want) {
        // The action is moved out and the gate closed before it runs, since it may call ask()
        // again; that call then finds no canvas and builds its own. The explicit nullptr is needed
        // because a moved-from std::function has an unspecified value.
        std::function<void()> passed = std::move(passed_);
        passed_ = nullptr;
        close(engine);
        engine.log().log("Parental gate passed");
        passed();
        return;
    }
    engine.log().log("Parental gate: wrong answer");
    new_task();
    refresh();
}

void ParentalGate::cancel(Engine& engine) {
    if (!is_open()) return;
    passed_ = nullptr;
    close(engine);
    engine.log().log("Parental gate closed");
}

void ParentalGate::close(Engine& engine) {
    // The handles are dropped even when the canvas is already being destroyed, so the next open()
    // builds a fresh one.
    if (Object* c = canvas_.get(); c && !c->destroying()) engine.world().destroy_now(*c);
    canvas_.reset();
    question_.reset();
    answer_.reset();
}

void ParentalGate::refresh() {
    if (Text* q = question_.get()) q->text = std::to_string(first_) + " + " + std::to_string(second_) + " = ?";
    if (Text* a = answer_.get()) a->text = entered_.empty() ? "_" : entered_;
}

namespace {

Object& element(World& world, Object* parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    Object& o = world.create_object(name, parent);
    auto& r = o.add_component<UiRect>();
    r.anchor = anchor;
    r.offset = offset;
    r.size = size;
    return o;
}

Text& label(World& world, Object& parent, const std::string& name, const std::string& t, float size, Vec2 offset, Vec2 box) {
    Object& o = element(world, &parent, name, {0.5f, 0}, offset, box);
    auto& x = o.add_component<Text>();
    x.text = t;
    x.font_size = size;
    x.color = {0.24f, 0.15f, 0.1f, 1};
    return x;
}

void key(World& world, Object& parent, const std::string& name, int digit, Vec2 anchor, Vec2 offset, Vec2 size,
         const std::string& face, Color color) {
    Object& o = element(world, &parent, name, anchor, offset, size);
    auto& img = o.add_component<UiImage>();
    img.color = color;
    img.shadow = 8;
    o.add_component<ParentalGateKey>().digit = digit;
    auto& b = o.add_component<Button>();
    // The button finds its action by this name, which must match the one registered in
    // ParentalGateKey::describe().
    b.on_click.push_back({Ref<Object>(o), "Press", {}});
    Object& t = element(world, &o, name + "Face", {0.5f, 0.5f}, {0, 0}, size);
    auto& x = t.add_component<Text>();
    x.text = face;
    x.font_size = size.y * 0.6f;
    x.color = {1, 1, 1, 1};
}

}  // namespace

void ParentalGate::build(Engine& engine) {
    World& world = engine.world();
    Object& canvas = world.create_object("ParentalGate");
    canvas.add_component<Canvas>().order = kCanvasOrder;
    canvas.add_component<CanvasScaler>();
    world.keep_across_loads(canvas);
    canvas_ = &canvas;
    Object& backdrop = element(world, &canvas, "ParentalGateBackdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    auto& dim = backdrop.add_component<UiImage>();
    dim.color = {0, 0, 0, 0.6f};
    dim.shape = "rectangle";
    backdrop.add_component<Button>();  // takes every touch outside the panel
    Object& panel = element(world, &backdrop, "ParentalGatePanel", {0.5f, 0.5f}, {0, 0}, {1500, 1000});
    auto& p = panel.add_component<UiImage>();
    p.color = {1, 0.95f, 0.88f, 1};
    p.outline_width = 4;
    label(world, panel, "ParentalGateTitle", "For grown-ups: what is", 60, {0, 110}, {1300, 90});
    question_ = &label(world, panel, "ParentalGateQuestion", "", 110, {0, 230}, {1000, 140});
    answer_ = &label(world, panel, "ParentalGateAnswer", "", 90, {0, 360}, {400, 110});
    // Ten number keys in two rows of five, each 170 reference pixels across (well over 1.5 cm on a tablet).
    for (int d = 0; d <= 9; ++d) {
        // The shift by 9 puts 1 first and 0 last: 7 gives 16 % 10 = 6, so column 1 of row 1, at
        // offset (-210, 770).
        int col = (d + 9) % 10 % 5, row = (d + 9) % 10 / 5;  // 1 2 3 4 5 / 6 7 8 9 0
        key(world, panel, "GateDigit" + std::to_string(d), d, {0.5f, 0}, {(col - 2) * 210.0f, 560.0f + row * 210.0f},
            {170, 170}, std::to_string(d), {0.26f, 0.65f, 0.96f, 1});
    }
    key(world, panel, "GateClose", -1, {1, 0}, {-100, 100}, {150, 150}, "X", {0.5f, 0.5f, 0.5f, 1});
}

}  // namespace bakery
