#pragma once
// The author's inspector (docs/authoring.md): F1 in a window run with --develop opens it over the game,
// drawn with the game's own UI on a canvas of its own above every other ("Inspector", kept across loads):
//   left    the object tree of the world (inactive objects dimmed, kept ones marked); a tap selects
//   right   the selected object's own keys and each component's fields, live; a drag sideways on a
//           number (or a part of a vector or colour) changes it, a tap on a flag turns it over;
//           "write" puts the last edit into the scene's file (SceneWriteBack), "more" shows the next
//           page of a long list
//   bottom  the log's last lines, and the last frames' time by phase as bars
// A tap in the game picks the object drawn topmost there; its drawn box and its 2D shape are outlined.
// While it is open the pointer is the inspector's: the game sees no press. The up and down keys move
// the selection along the tree. Its frame timing is switched on only while it is open.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "inspector_model.h"
#include "platform/core/engine.h"
#include "platform/core/frame_phase_times.h"
#include "platform/render/ui.h"

namespace bakery {


class Inspector : public EngineSystem {
public:
    static constexpr int kCanvasOrder = 30000;
    static constexpr std::size_t kTreeRows = 24;
    static constexpr std::size_t kValueRows = 20;
    static constexpr std::size_t kLogLines = 6;

    Inspector();
    ~Inspector() override;
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    void before_queue(Engine& engine) override;
    void input(Engine& engine) override;
    void animate(Engine& engine) override;  // the panels made to show this frame
    FramePhase animate_phase() const override { return FramePhase::drawing; }

    void open(Engine& engine);
    void close(Engine& engine);
    bool is_open() const { return canvas_.get() != nullptr; }
    const Object* canvas() const { return canvas_.get(); }

    void select(Object* object);
    Object* selected() const { return selected_.get(); }
    // What the panels show (as of the last frame).
    const std::vector<InspectorTreeRow>& tree() const { return tree_; }
    const std::vector<InspectorValue>& values() const { return values_; }
    // The value edited last, if it is still shown.
    const InspectorValue* last_edit() const;
    // Writes the value edited last into the scene's file; the status line says what happened.
    bool write_last_edit(Engine& engine);
    const std::string& status() const { return status_; }
    const FramePhaseTimes& phase_times() const { return shown_times_; }

private:
    struct Row {
        Ref<Object> object;
        Ref<UiImage> back;
        Ref<Text> label;
        Ref<Text> value;  // value rows only
    };
    static Row make_row(World& world, Object& panel, const char* name, float y, float height);
    void build(Engine& engine);
    void refresh(Engine& engine);
    void press(Engine& engine, Vec2 screen);
    bool inside(Engine& engine, const Object* element, Vec2 screen) const;
    void show_outline(Ref<Object>& outline, std::optional<ScreenRect> rect, float scale);

    Ref<Object> canvas_;
    Ref<Object> tree_panel_, value_panel_, bottom_panel_, write_button_, more_button_;
    Ref<Text> title_, object_title_, status_text_;
    std::vector<Row> tree_rows_, value_rows_;
    std::vector<Ref<Text>> log_texts_;
    std::vector<Ref<Text>> phase_texts_;
    std::vector<Ref<UiRect>> phase_bars_;
    Ref<Object> drawn_outline_, shape_outline_;

    Ref<Object> selected_;
    std::vector<InspectorTreeRow> tree_;
    std::vector<InspectorValue> values_;
    std::size_t first_tree_row_ = 0;
    std::size_t first_value_row_ = 0;  // "more" pages through a long list of values
    std::optional<std::size_t> last_edit_;  // in values_
    // A press on a value row: which value, which part, where the pointer was last, how far it went.
    struct Drag {
        std::size_t value;
        int part;
        float last_x;
        float moved;
    };
    std::optional<Drag> drag_;
    std::string status_;
    std::deque<std::string> log_;
    int log_subscription_ = 0;
    FramePhaseTimes times_;        // the engine measures into this while open
    FramePhaseTimes shown_times_;  // smoothed over the last frames
};

}  // namespace bakery
