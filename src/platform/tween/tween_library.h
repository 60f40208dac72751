#pragma once
// The first tweening library: tweens of an object's position, rotation and local scale.
//
// - A to-tween runs from the values the object has when it begins (after its delay) to the target;
//   a from-tween puts the object at the target at once and runs back to the values it had;
//   rotate-by turns by an amount from where the object stands when it begins.
// - A pass lasts `time`, or distance / `speed`. `loop` starts every pass again from the start value,
//   `pingPong` runs the next pass backwards (eased the same way, so both ends look alike). Time left
//   over at the end of a pass (or of the delay) carries into the next, so looping tweens keep to the
//   clock. A tween of no length reaches its end at once and ends, whatever its loop type.
// - A new tween of a property (position, rotation, scale) of an object replaces the one running on it.
// - A tween holds its object weakly: when the object is destroyed it ends quietly (no completion
//   call). While the object is inactive, or the tween is paused, it waits where it is.
// - When a tween with loop type `none` ends it sends its completion operation to the object as a
//   named message (after every tween of the frame has advanced).
// Once tweens run, advancing them allocates nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tween_settings.h"

namespace bakery {

class Object;
class World;

enum class TweenAction { move_to, move_from, rotate_to, rotate_from, rotate_by, scale_to, scale_from };

class TweenLibrary {
public:
    // Throws std::invalid_argument for a settings that check() refuses; nothing starts then.
    void start(Object& object, TweenAction action, const TweenSettings& settings);

    // Every tween of the object, waiting in its delay or running.
    void pause(const Object& object);
    void resume(const Object& object);
    void stop(const Object& object);  // ends them where they stand, without completion calls
    std::size_t count(const Object& object) const;
    std::size_t paused_count(const Object& object) const;
    std::size_t count() const;

    // The animate phase: advances every tween by `seconds`, then runs the completion calls.
    void advance(World& world, double seconds);

private:
    enum class Property : unsigned char { position, rotation, scale };
    // What every frame reads, in one cache line; the rest of a tween lives in a parallel list.
    struct Running {
        Object* object;
        Lifeline life;
        double elapsed;    // into the current pass
        double duration;   // of one pass, known once the tween has begun
        Vec3 start, end;   // one forward pass
        EaseType ease;
        LoopType loop;
        Property property;
        unsigned char axes;  // bit 0: x, 1: y, 2: z
        bool local : 1;
        bool begun : 1;
        bool backwards : 1;  // a pingPong pass going back
        bool paused : 1;
        bool ended : 1;
    };
    struct Setup {
        Lifeline life;
        std::string on_complete;
        Vec3 given;        // the target, or the amount of a rotate-by
        double delay_left;
        double head_start; // seconds already run when it begins
        double speed;      // > 0: the duration comes from the distance
        bool by;           // rotate-by
        bool from;         // start and end were fixed at the start
    };
    struct Completion {
        Object* object;
        Lifeline life;
        std::string operation;
    };

    static Vec3 read(const Object& object, Property property, bool local);
    static void write(Object& object, Property property, bool local, unsigned char axes, Vec3 value);
    static void fix_duration(Running& t, const Setup& s);
    static void begin(Running& t, const Setup& s);
    static void apply(Running& t);  // writes the value for t.elapsed; ends a finished tween
    void remove_ended();

    std::vector<Running> running_;
    std::vector<Setup> setups_;  // setups_[i] belongs to running_[i]
    std::vector<Completion> completions_;
};

}  // namespace bakery
