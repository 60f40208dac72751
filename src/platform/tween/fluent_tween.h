#pragma once
// The second, fluent tweening library: moves an object's local x to a value over a duration.
//
//   fluent::move_local_x(star, 5.0f, 1.2)
//       .set_delay(0.15)
//       .set_ease(FluentEase::OutSine)
//       .on_complete(*this, [this] { back(); });
//
// The start value is the object's local x when the tween begins, after its delay. `Unset` (the
// default) is the library's default ease, `OutQuad` (see ease.h). With snapping on, the value is
// rounded to whole units. A tween holds its object weakly and ends quietly, without its completion
// callback, when the object is destroyed; it waits while the object is inactive. A handle whose
// tween has ended ignores further calls. Once tweens run, advancing them allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace bakery {

class Component;
class FluentLibrary;
class Object;
class World;

class FluentTween {
public:
    FluentTween() = default;

    // Seconds before the tween begins, counted from its creation (no effect once it has begun); throws
    // std::invalid_argument for a negative or non-finite value.
    FluentTween& set_delay(double seconds);
    // Throws std::invalid_argument for a value outside the enumeration.
    FluentTween& set_ease(FluentEase ease);
    FluentTween& set_snapping(bool snap);
    // Called once, after the frame's tweens have advanced, when the tween reaches its end. An
    // exception it throws becomes one exception line in the log.
    FluentTween& on_complete(std::function<void()> callback);
    // The same, belonging to a component: not called once the component is gone, and what it throws
    // is reported as "Class.tween completion".
    FluentTween& on_complete(const Component& owner, std::function<void()> callback);

    bool active() const;  // waiting in its delay or running
    void kill();          // ends it where it stands, without the callback

private:
    friend class FluentLibrary;
    FluentTween(FluentLibrary* library, std::uint32_t slot, std::uint32_t generation)
        : library_(library), slot_(slot), generation_(generation) {}

    FluentLibrary* library_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

class FluentLibrary {
public:
    // Throws std::invalid_argument for a negative or non-finite duration or target.
    FluentTween move_local_x(Object& object, float to, double duration);

    std::size_t count() const;
    std::size_t count(const Object& object) const;

    // The animate phase: advances every tween by `seconds`, then calls the callbacks of those that ended.
    void advance(World& world, double seconds);

private:
    friend class FluentTween;
    struct Entry {
        Object* object = nullptr;
        Lifeline life;
        float from = 0, to = 0;
        double duration = 0;
        double delay_left = 0;
        double elapsed = 0;
        std::function<void()> callback;
        const Component* owner = nullptr;
        Lifeline owner_life;
        std::uint32_t generation = 0;
        FluentEase ease = FluentEase::Unset;
        bool snapping = false;
        bool begun = false;
        bool live = false;
    };
    struct Due {
        std::function<void()> callback;
        const Component* owner;
        Lifeline owner_life;
    };

    Entry* entry(std::uint32_t slot, std::uint32_t generation);
    const Entry* entry(std::uint32_t slot, std::uint32_t generation) const;
    void release(std::uint32_t slot);

    std::vector<Entry> entries_;       // a slot keeps its place while its tween runs
    std::vector<std::uint32_t> free_;  // slots to reuse
    std::vector<Due> due_;
};

}  // namespace bakery
