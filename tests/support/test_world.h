#pragma once
// A small in-process world for tests: an engine on the fixed clock, scenes given as JSON text,
// a recorder of every log line, and helpers to step frames and feed the pointer.

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace bakery::testing {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    LogRecorder& log() { return recorder_; }

    // Adds a scene from a JSON document; "{...objects...}" without the envelope is wrapped.
    void add_scene(const std::string& name, const std::string& json);
    // Adds a scene whose document is just the given object list, e.g. R"([{"name": "a"}])".
    void add_objects_scene(const std::string& name, const std::string& objects_json);
    bool load(const std::string& name);  // loads at once, as the engine does at start

    void frames(int count = 1) { engine_->run_frames(static_cast<std::uint64_t>(count)); }
    void seconds(double s) { engine_->run_seconds(s); }

    Object* find(const std::string& name) { return world().find(name); }
    Object& get(const std::string& name);  // fails the test when missing

    // Pointer at a screen point: press this frame, release on the next.
    void click_at(Vec2 screen);

private:
    std::unique_ptr<Engine> engine_;
    LogRecorder recorder_;
};

}  // namespace bakery::testing
