/*
 * Shows a developer overlay built from ordinary UI objects in the running game's world: the object
 * tree on the left, the chosen object's values on the right, and a status line, log lines and
 * frame phase times below. input() opens and closes it, and while it is open takes the pointer and
 * turns presses into selections, drags, taps and button actions. animate() calls refresh(), which
 * reads the tree and the values anew and writes them into a fixed set of rows made by build().
 * Selection, drag and last edit meet in shared members; drag and last edit are indexes into the
 * value list, so they are checked against its size or dropped when the list may have changed.
 */
#include "inspector.h"

#include <algorithm>
#include <cmath>

#include "object_picker.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "scene_write_back.h"

namespace bakery {

namespace {

// The look: light text on dark glass, one highlight colour, two outline colours.
constexpr Color kPanel{0.08f, 0.08f, 0.11f, 0.86f};
// Also fills the "more" button.
constexpr Color kRowSelected{0.22f, 0.42f, 0.78f, 0.95f};
constexpr Color kRowEdited{0.45f, 0.32f, 0.12f, 0.95f};
// Fully transparent, so that the two outline objects show their border and leave what lies inside
// visible.
constexpr Color kNone{0, 0, 0, 0};
constexpr Color kTextColour{0.95f, 0.95f, 0.96f, 1};
constexpr Color kDim{0.58f, 0.58f, 0.64f, 1};
constexpr Color kHeading{1.0f, 0.84f, 0.45f, 1};
constexpr Color kDrawnOutline{1.0f, 0.85f, 0.1f, 1};
constexpr Color kShapeOutline{0.2f, 0.9f, 1.0f, 1};
constexpr Color kBar{0.35f, 0.8f, 0.45f, 1};
constexpr Color kButton{0.2f, 0.55f, 0.3f, 1};

// Reference pixels (1920 × 1080).
constexpr float kSideWidth = 560;
constexpr float kPanelsHeight = 810;
constexpr float kRowHeight = 30;
constexpr float kValueRowHeight = 34;
constexpr float kLabelWidth = 210;
constexpr float kTreeTop = 50;
// Leaves room for the two buttons, which span 56 to 104.
constexpr float kValueTop = 120;
constexpr float kBarMostMs = 4;  // a bar this long is 4 ms
// A full bar is one wider than this (see refresh()), so from x 1500 it ends at 1861, inside the
// 1920 of the bottom panel.
constexpr float kBarWidth = 360;
constexpr float kTapDistance = 4;  // a press that moves less is a tap
constexpr std::uint64_t kFramesPerBarUpdate = 10;

// Creates a child placed from its parent's top left corner: with anchor and pivot at zero, the
// offset is the corner's position and y grows downwards, which the row layouts in build() count
// on.
Object& element(World& world, Object& parent, const std::string& name, Vec2 offset, Vec2 size) {
    Object& o = world.create_object(name, &parent);
    auto& r = o.add_component<UiRect>();
    r.anchor = {0, 0};
    r.pivot = {0, 0};
    r.offset = offset;
    r.size = size;
    return o;
}

UiImage& fill(Object& o, Color colour, const std::string& shape = "rectangle") {
    auto& image = o.add_component<UiImage>();
    image.color = colour;
    image.shape = shape;
    return image;
}

// The text stays as the component makes it until set_text() fills it, for most elements in
// refresh().
Text& words(Object& o, float size, Color colour, const std::string& font = "regular") {
    auto& t = o.add_component<Text>();
    t.font_size = size;
    t.color = colour;
    t.align = "left";
    t.font = font;
    return t;
}

// Sets a text only when it changed (a new text is laid out again); a long one is cut.
void set_text(Text* t, std::string_view s) {
    constexpr std::size_t kLongest = 200;
    // Callers pass Ref::get() straight in, so a text whose object is gone is skipped here.
    if (!t) return;
    // The cut comes before the comparison: a long text that has not changed then equals its
    // stored, cut form and is not laid out again.
    if (s.size() > kLongest) s = s.substr(0, kLongest);
    if (t->text != s) t->text.assign(s.data(), s.size());
}

// Depth shows as three spaces a level, so a row at depth 2 starts after six. "(off)" reports the
// object's own switch, while refresh() dims the label by the row's `active`.
std::string tree_label(const InspectorTreeRow& row) {
    std::string s(static_cast<std::size_t>(row.depth) * 3, ' ');
    const Object* o = row.object.get();
    s += o ? o->name() : "(gone)";
    if (!row.active_self) s += "  (off)";
    if (row.kept) s += "  [kept]";
    return s;
}

// A heading row names its component; the other rows are indented under it and name their field.
std::string value_label(const InspectorValue& v) {
    if (v.kind == InspectorValue::Kind::heading) {
        const Component* c = v.component.get();
        return c ? c->type_name() : "(gone)";
    }
    return "   " + v.field;
}

}  // namespace

// Listens from construction, not from open(), so the log panel can show lines written while the
// inspector was closed. The callback holds `this`, which is why the destructor must unsubscribe.
Inspector::Inspector() {
    log_subscription_ = engine_log().subscribe([this](const LogLine& line) {
        log_.push_back("[" + std::string(log_level_name(line.level)) + "] " + line.text);
        // One line in, at most one out: the deque keeps the newest kLogLines, oldest first.
        if (log_.size() > kLogLines) log_.pop_front();
    });
}

Inspector::~Inspector() { engine_log().unsubscribe(log_subscription_); }

// Does nothing when already open, so a second canvas is not built. The refresh at the end fills
// the new rows at once instead of leaving them blank until the next animate().
void Inspector::open(Engine& engine) {
    if (is_open()) return;
    build(engine);
    // The engine gets the address of a member here; close() takes it back by passing null.
    engine.set_phase_times(&times_);
    shown_times_ = {};
    refresh(engine);
}

// The panels are children of the canvas and go with it. The selection and the scroll positions are
// kept, so opening again returns to the same place if the object still exists.
void Inspector::close(Engine& engine) {
    engine.set_phase_times(nullptr);
    drag_.reset();
    if (Object* c = canvas_.get()) engine.world().destroy(*c);
    canvas_.reset();
}

void Inspector::select(Object* object) {
    // Choosing the same object again keeps the page of values being looked at.
    if (object != selected()) first_value_row_ = 0;
    selected_ = Ref<Object>(object);
    // Both are indexes into the previous object's values and would point at unrelated fields of
    // the new one.
    last_edit_.reset();
    drag_.reset();
}

// The pointer goes into values_, so it holds until refresh() replaces that list.
const InspectorValue* Inspector::last_edit() const {
    if (!last_edit_ || *last_edit_ >= values_.size()) return nullptr;
    return &values_[*last_edit_];
}

bool Inspector::write_last_edit(Engine& engine) {
    const InspectorValue* value = last_edit();
    if (!value) {
        status_ = "nothing edited yet: drag a number or tap a flag first";
        return false;
    }
    // status_ carries the outcome text: it is shown in the status line and, through the log
    // subscription, comes back as a line in the log panel too.
    const bool ok = SceneWriteBack::write(engine, *value, status_);
    engine.log().write(ok ? LogLevel::log : LogLevel::warning, "inspector: " + status_);
    return ok;
}

void Inspector::before_queue(Engine&) {
    // The frame before this one is complete now: it joins the bars, smoothed so they can be read.
    if (!is_open()) return;
    // A tenth of the new time joins nine tenths of the old: a phase that jumps from 0 to 10 ms
    // reads 1 ms after one frame, 1.9 after two and about 6.5 after ten.
    for (std::size_t i = 0; i < kFramePhaseCount; ++i)
        shown_times_.seconds[i] = shown_times_.seconds[i] * 0.9 + times_.seconds[i] * 0.1;
}

// Makes the row and its background; build() adds the texts. The background colour is chosen by the
// panel's name, so "InspectorTree" here must match the name given in build().
Inspector::Row Inspector::make_row(World& world, Object& panel, const char* name, float y, float height) {
    Object& row = element(world, panel, name, {8, y}, {kSideWidth - 16, height});
    Row r;
    r.object = Ref<Object>(row);
    // Shows the selection, or the value edited last; switched off otherwise, so that it costs no drawing.
    UiImage& back = fill(row, panel.name() == "InspectorTree" ? kRowSelected : kRowEdited);
    back.set_enabled(false);
    r.back = Ref<UiImage>(&back);
    return r;
}

void Inspector::build(Engine& engine) {
    World& world = engine.world();
    Object& canvas = world.create_object("Inspector");
    canvas.add_component<Canvas>().order = kCanvasOrder;
    canvas.add_component<CanvasScaler>();
    // Without this a scene load would take the panels away while the inspector is open.
    world.keep_across_loads(canvas);
    canvas_ = Ref<Object>(canvas);

    Object& tree = element(world, canvas, "InspectorTree", {0, 0}, {kSideWidth, kPanelsHeight});
    fill(tree, kPanel);
    tree_panel_ = Ref<Object>(tree);
    Object& title = element(world, tree, "InspectorTitle", {14, 8}, {kSideWidth - 28, 36});
    title_ = Ref<Text>(&words(title, 26, kHeading, "bold"));
    // Rows from an earlier opening refer to a destroyed canvas; the lists are emptied so that
    // reopening does not append to them.
    tree_rows_.clear();
    for (std::size_t i = 0; i < kTreeRows; ++i) {
        Row r = make_row(world, tree, "InspectorTreeRow", kTreeTop + static_cast<float>(i) * kRowHeight, kRowHeight);
        r.label = Ref<Text>(&words(*r.object, 21, kTextColour));
        tree_rows_.push_back(r);
    }

    Object& values = element(world, canvas, "InspectorValues", {1920 - kSideWidth, 0}, {kSideWidth, kPanelsHeight});
    fill(values, kPanel);
    value_panel_ = Ref<Object>(values);
    Object& object_title = element(world, values, "InspectorObject", {14, 8}, {kSideWidth - 28, 36});
    object_title_ = Ref<Text>(&words(object_title, 24, kHeading, "bold"));
    Object& button = element(world, values, "InspectorWrite", {14, 56}, {kSideWidth - 200, 48});
    fill(button, kButton, "rounded_rect");
    set_text(&words(button, 22, kTextColour, "bold"), "   write the last edit to the file");
    write_button_ = Ref<Object>(button);
    // The write button ends at 14 + 360 = 374; this one runs from 384 to 546, which leaves the
    // same margin of 14 at the panel's right edge.
    Object& more = element(world, values, "InspectorMore", {kSideWidth - 176, 56}, {162, 48});
    fill(more, kRowSelected, "rounded_rect");
    set_text(&words(more, 22, kTextColour, "bold"), "   more");
    more_button_ = Ref<Object>(more);
    value_rows_.clear();
    for (std::size_t i = 0; i < kValueRows; ++i) {
        Row r = make_row(world, values, "InspectorValueRow", kValueTop + static_cast<float>(i) * kValueRowHeight,
                         kValueRowHeight);
        Object& row = *r.object;
        Object& label = element(world, row, "InspectorValueLabel", {4, 0}, {kLabelWidth, kValueRowHeight});
        r.label = Ref<Text>(&words(label, 20, kDim));
        // The value column starts at 218 and is 322 wide, so it ends at 540 within the 544 of the
        // row.
        Object& value = element(world, row, "InspectorValueText", {kLabelWidth + 8, 0},
                                {kSideWidth - 16 - kLabelWidth - 12, kValueRowHeight});
        r.value = Ref<Text>(&words(value, 20, kTextColour));
        value_rows_.push_back(r);
    }

    Object& bottom = element(world, canvas, "InspectorBottom", {0, kPanelsHeight}, {1920, 1080 - kPanelsHeight});
    fill(bottom, kPanel);
    bottom_panel_ = Ref<Object>(bottom);
    Object& status = element(world, bottom, "InspectorStatus", {14, 6}, {1180, 34});
    status_text_ = Ref<Text>(&words(status, 21, kHeading));
    log_texts_.clear();
    for (std::size_t i = 0; i < kLogLines; ++i) {
        Object& line = element(world, bottom, "InspectorLogLine", {14, 44 + static_cast<float>(i) * 36}, {1180, 34});
        log_texts_.emplace_back(&words(line, 19, kDim));
    }
    phase_texts_.clear();
    phase_bars_.clear();
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
        const float y = 14 + static_cast<float>(i) * 42;
        Object& label = element(world, bottom, "InspectorPhase", {1230, y}, {260, 36});
        phase_texts_.emplace_back(&words(label, 20, kTextColour));
        // Starts one pixel wide; refresh() sets the width from the measured time.
        Object& bar = element(world, bottom, "InspectorPhaseBar", {1500, y + 6}, {1, 24});
        fill(bar, kBar);
        phase_bars_.emplace_back(bar.get_component<UiRect>());
    }

    // Both outlines start with no size and are placed by show_outline() in refresh().
    Object& drawn = element(world, canvas, "InspectorDrawnOutline", {0, 0}, {0, 0});
    UiImage& d = fill(drawn, kNone);
    d.outline_color = kDrawnOutline;
    d.outline_width = 4;
    drawn_outline_ = Ref<Object>(drawn);
    Object& shape = element(world, canvas, "InspectorShapeOutline", {0, 0}, {0, 0});
    UiImage& s = fill(shape, kNone);
    s.outline_color = kShapeOutline;
    s.outline_width = 3;
    shape_outline_ = Ref<Object>(shape);
}

// An element that is null or switched off is not hit, so rows hidden by refresh() take no presses.
bool Inspector::inside(Engine& engine, const Object* element, Vec2 screen) const {
    return element && element->active() && ui_screen_rect(engine, *element).contains(screen);
}

void Inspector::input(Engine& engine) {
    Input& in = engine.input();
    if (in.key_went_down(Key::f1)) {
        if (is_open()) close(engine);
        else open(engine);
    }
    if (!is_open()) return;
    if (in.key_went_down(Key::up) || in.key_went_down(Key::down)) {
        auto at = std::find_if(tree_.begin(), tree_.end(), [&](const InspectorTreeRow& r) { return r.object.get() == selected(); });
        std::ptrdiff_t i = at == tree_.end() ? -1 : at - tree_.begin();
        // With nothing selected i starts at -1: down gives 0, the first row, and up gives -2,
        // which the range check drops. At either end of the tree the selection stays where it is.
        i += in.key_went_down(Key::down) ? 1 : -1;
        if (i >= 0 && i < static_cast<std::ptrdiff_t>(tree_.size())) select(tree_[static_cast<std::size_t>(i)].object.get());
    }
    const Vec2 p = in.pointer_position();
    const bool went_down = in.pointer_went_down(), held = in.pointer_held(), came_up = in.pointer_came_up();
    in.take_pointer();  // the game sees none of it while the inspector is open
    if (went_down) press(engine, p);
    // The frame of the press is skipped, as press() has just set last_x. The index is checked
    // because the list may have become shorter since the press.
    if (drag_ && held && !went_down && drag_->value < values_.size()) {
        // Movement is turned into reference pixels, so the tap distance means the same at any
        // window size: at scale 0.5, 10 screen pixels count as 20.
        const float scale = canvas_scale(engine, *canvas_);
        const float dx = (p.x - drag_->last_x) / scale;
        // Adds up the distance travelled, not the distance from the start, so moving out and back
        // still counts as a drag. Movement below the threshold is not applied: of two steps of 3,
        // the first just counts and the second is passed on as 3.
        drag_->moved += std::abs(dx);
        drag_->last_x = p.x;
        if (dx != 0 && drag_->moved >= kTapDistance && InspectorModel::drag(values_[drag_->value], drag_->part, dx))
            last_edit_ = drag_->value;
    }
    // A release after less than kTapDistance of sideways movement is a tap and tries to toggle the
    // value. The drag ends either way.
    if (drag_ && came_up) {
        if (drag_->moved < kTapDistance && drag_->value < values_.size() && InspectorModel::toggle(values_[drag_->value]))
            last_edit_ = drag_->value;
        drag_.reset();
    }
}

// Tests from the most specific target to the least: tree rows, buttons, value rows, bare panel,
// and last the game itself. The first hit ends the search.
void Inspector::press(Engine& engine, Vec2 p) {
    for (std::size_t i = 0; i < tree_rows_.size(); ++i)
        if (inside(engine, tree_rows_[i].object.get(), p)) {
            if (first_tree_row_ + i < tree_.size()) select(tree_[first_tree_row_ + i].object.get());
            return;
        }
    if (inside(engine, write_button_.get(), p)) {
        write_last_edit(engine);
        return;
    }
    if (inside(engine, more_button_.get(), p)) {
        first_value_row_ += kValueRows;
        // Stepping past the last page goes back to the first.
        if (first_value_row_ >= values_.size()) first_value_row_ = 0;
        return;
    }
    for (std::size_t i = 0; i < value_rows_.size() && first_value_row_ + i < values_.size(); ++i) {
        const Object* row = value_rows_[i].object.get();
        if (!inside(engine, row, p)) continue;
        // The value's part under the pointer: the value text is cut in as many parts as it has.
        const std::size_t v = first_value_row_ + i;
        const ScreenRect r = ui_screen_rect(engine, value_rows_[i].value->object());
        const int parts = values_[v].parts();
        // With three parts in a text 300 wide that starts at x 1000, a press at 1250 gives 250 /
        // 100, part 2. A press on the label lies left of the text and gives a negative number,
        // which the clamp below turns into part 0. The lower bound of 1 keeps a text without width
        // from dividing by zero.
        int part = static_cast<int>((p.x - r.x) / std::max(r.w / static_cast<float>(parts), 1.0f));
        drag_ = Drag{v, std::clamp(part, 0, parts - 1), p.x, 0};
        return;
    }
    // A press on an empty spot of a panel stops here, so it does not pick a game object behind the
    // panel.
    for (const Object* panel : {tree_panel_.get(), value_panel_.get(), bottom_panel_.get()})
        if (inside(engine, panel, p)) return;
    select(ObjectPicker::pick(engine, p, canvas_.get()));
}

// Takes a rectangle in screen pixels and divides by the canvas scale, since UiRect is in reference
// pixels: at scale 2, a width of 300 becomes 150. Without a rectangle the outline is switched off.
void Inspector::show_outline(Ref<Object>& outline, std::optional<ScreenRect> rect, float scale) {
    Object* o = outline.get();
    if (!o) return;
    o->set_active(rect.has_value());
    if (!rect) return;
    UiRect* r = o->get_component<UiRect>();
    r->offset = {rect->x / scale, rect->y / scale};
    r->size = {rect->w / scale, rect->h / scale};
}

void Inspector::animate(Engine& engine) {
    if (is_open()) refresh(engine);
}

// Needs the canvas to exist: open() calls this after build(), animate() while the inspector is
// open.
void Inspector::refresh(Engine& engine) {
    const World& world = engine.world();
    tree_ = InspectorModel::tree(world, canvas_.get());
    Object* chosen = selected();
    // An object on its way out counts as gone, so its values are not read and the selection is
    // dropped.
    if (chosen && chosen->destroying()) chosen = nullptr, selected_.reset();
    // The values are read again each frame, but one being dragged keeps its place in the list.
    values_ = chosen ? InspectorModel::values(*chosen) : std::vector<InspectorValue>{};
    // Both indexes were made for the previous list and must fit the new one before the rows below
    // use them.
    if (last_edit_ && *last_edit_ >= values_.size()) last_edit_.reset();
    if (first_value_row_ >= values_.size()) first_value_row_ = 0;

    set_text(title_.get(), "Scene \"" + world.scene_name() + "\"  (" + std::to_string(tree_.size()) + " objects)");
    // The tree scrolls to keep the selection in view.
    const auto at = std::find_if(tree_.begin(), tree_.end(), [&](const InspectorTreeRow& r) { return r.object.get() == chosen; });
    if (at != tree_.end()) {
        const auto index = static_cast<std::size_t>(at - tree_.begin());
        if (index < first_tree_row_) first_tree_row_ = index;
        // Scrolls just far enough: a selection one row below the window moves it by one row, which
        // makes the selection the last row shown.
        if (index >= first_tree_row_ + kTreeRows) first_tree_row_ = index + 1 - kTreeRows;
    }
    // When the tree has shrunk past the scroll position, falls back to the last full window, or to
    // the top if the whole tree fits.
    if (first_tree_row_ >= tree_.size()) first_tree_row_ = tree_.size() > kTreeRows ? tree_.size() - kTreeRows : 0;
    for (std::size_t i = 0; i < tree_rows_.size(); ++i) {
        Row& row = tree_rows_[i];
        const std::size_t t = first_tree_row_ + i;
        const bool shown = t < tree_.size();
        if (Object* o = row.object.get()) o->set_active(shown);
        if (!shown) continue;
        set_text(row.label.get(), tree_label(tree_[t]));
        if (Text* label = row.label.get()) label->color = tree_[t].active ? kTextColour : kDim;
        if (UiImage* back = row.back.get()) back->set_enabled(chosen && tree_[t].object.get() == chosen);
    }

    std::string page;
    // The page count rounds up: with 20 rows, 45 values and the first shown at 20, the title ends
    // in (2/3).
    if (values_.size() > kValueRows)
        page = "  (" + std::to_string(first_value_row_ / kValueRows + 1) + "/" +
               std::to_string((values_.size() + kValueRows - 1) / kValueRows) + ")";
    set_text(object_title_.get(),
             chosen ? chosen->path() + (chosen->kept() ? "  [kept]" : "") + page : "tap an object in the game");
    for (std::size_t i = 0; i < value_rows_.size(); ++i) {
        Row& row = value_rows_[i];
        const std::size_t index = first_value_row_ + i;
        const bool shown = index < values_.size();
        if (Object* o = row.object.get()) o->set_active(shown);
        if (!shown) continue;
        const InspectorValue& v = values_[index];
        const bool heading = v.kind == InspectorValue::Kind::heading;
        set_text(row.label.get(), value_label(v));
        if (Text* label = row.label.get()) label->color = heading ? kHeading : kDim;
        set_text(row.value.get(), heading ? (v.value == true ? "on" : "off") : v.text());
        if (Text* value = row.value.get())
            value->color = v.kind == InspectorValue::Kind::read_only ? kDim : kTextColour;
        // An empty last_edit_ equals no index, so without an edit no row is lit.
        if (UiImage* back = row.back.get()) back->set_enabled(last_edit_ == index);
    }

    // The key hints give way to the first status message.
    set_text(status_text_.get(), status_.empty() ? "F1 closes  ·  tap: pick  ·  drag a number  ·  tap a flag" : status_);
    for (std::size_t i = 0; i < log_texts_.size(); ++i) set_text(log_texts_[i].get(), i < log_.size() ? log_[i] : "");
    // The bars move six times a second: a new text is laid out again, and faster figures cannot be read.
    if (engine.frames_run() % kFramesPerBarUpdate == 0)
        for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
            const double ms = shown_times_.seconds[i] * 1000;
            char line[64];
            std::snprintf(line, sizeof line, "%s  %.2f ms", kFramePhaseNames[i], ms);
            set_text(phase_texts_[i].get(), line);
            // 2 ms gives half of 360 plus 1, so 181; from 4 ms on the bar stays at 361. The extra
            // pixel keeps a bar visible at 0 ms.
            if (UiRect* bar = phase_bars_[i].get())
                bar->size.x = std::clamp(static_cast<float>(ms) / kBarMostMs, 0.0f, 1.0f) * kBarWidth + 1;
        }

    const float scale = canvas_scale(engine, *canvas_);
    bool round = false;
    show_outline(drawn_outline_, chosen ? ObjectPicker::drawn_bounds(engine, *chosen) : std::nullopt, scale);
    // shape_bounds() also reports through `round` whether the outline is drawn as an ellipse; with
    // nothing selected it stays false.
    auto shape = chosen ? ObjectPicker::shape_bounds(engine, *chosen, round) : std::nullopt;
    show_outline(shape_outline_, shape, scale);
    if (Object* o = shape_outline_.get())
        if (UiImage* image = o->get_component<UiImage>()) image->shape = round ? "ellipse" : "rectangle";
}

}  // namespace bakery
