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
// Once tweens run, advancing them allocates nothing, and starting one looks through no other tween.

#include <cstddef>
#include <cstdint>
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
    // Why a tween does not simply run this frame (any of them set: the loop's slow path).
    enum Hold : unsigned char { waiting = 1, paused = 2, ended = 4 };  // waiting: not begun (its delay)
    // What every frame reads of a running tween. Tweens are kept in lists by kind: their ease (each
    // list's loop is compiled for its curve) and whether they name one axis, whose tracks keep that
    // axis alone and write it alone, or more. A track keeps where in its object it writes.
    struct Track {
        Object* object;
        Lifeline life;
        double elapsed;      // into the current pass
        double duration;     // of one pass, known once the tween has begun
        std::uint32_t id;    // its entry in setups_
        Property property;
        unsigned char axes;  // bit 0: x, 1: y, 2: z
        unsigned char hold;  // Hold bits; 0: running
        bool once : 1;       // loop type none
        bool ping_pong : 1;
        bool local : 1;
    };
    // from and to are those of the current pass: a pingPong pass going back runs from the end to the
    // start (they change places at each turn). The tween's start and end are those of its first pass.
    struct AxisTrack : Track {
        float* value;  // the named axis of the object's local position, rotation or scale
        float from, to;
    };
    struct VectorTrack : Track {
        Vec3* value;  // the object's local position, rotation or scale
        Vec3 from, to;
    };
    // The rest of a tween, by id: what its start and its completion need, and where its track is (whose
    // object and lifeline are the tween's). Small, as starting many tweens at once writes many of them.
    struct Setup {
        std::unique_ptr<std::string> on_complete;  // none when it has no completion operation
        Vec3 given;          // the target, or the amount of a rotate-by
        double delay_left;
        double head_start;   // seconds already run when it begins
        double speed;        // > 0: the duration comes from the distance
        std::uint64_t order; // of the start, for completion calls in start order
        std::uint32_t index; // in its kind's list
        EaseType ease;
        Property property;
        bool vector;         // in a list of VectorTracks
        bool by;             // rotate-by
        bool from;           // start and end were fixed at the start
        bool in_use;
    };
    struct Completion {
        Object* object;
        Lifeline life;
        std::string operation;
        std::uint64_t order;
    };

    static Vec3 read(const Object& object, Property property, bool local);
    static void write(Object& object, Property property, bool local, unsigned char axes, Vec3 value);
    static void write_world_axis(Object& object, Property property, unsigned char axis, float value);
    static void set_ends(AxisTrack& t, Vec3 start, Vec3 end);
    static void set_ends(VectorTrack& t, Vec3 start, Vec3 end);
    static void put(AxisTrack& t, float progress);
    static void put(VectorTrack& t, float progress);
    static double distance(const AxisTrack& t);
    static double distance(const VectorTrack& t);
    template <class T>
    void begin(T& t, Setup& s);
    template <class T>
    bool ready(T& t, double& step, bool& any_ended);  // the slow path: false when it does not run now
    template <class T>
    bool leave_delay(T& t, double& step);  // false while the delay lasts
    template <EaseType E, class T>
    bool end_of_pass(T& t);  // true when the tween ended
    template <EaseType E, class T>
    bool advance_kind(std::vector<T>& tracks, double seconds);  // true when any ended
    template <class T>
    void remove_ended(std::vector<T>& tracks);
    void queue_completion(const Track& t);  // of a tween that ended
    Track* track_of(const Setup& s);
    Setup* setup_of(const Object& object, std::size_t property);
    template <class F>
    void for_each_of(const Object& object, F&& visit);
    template <class F>
    void for_each_of(const Object& object, F&& visit) const;

    std::vector<AxisTrack> axis_tracks_[ease_type_count];
    std::vector<VectorTrack> vector_tracks_[ease_type_count];
    std::vector<Setup> setups_;
    std::vector<std::uint32_t> free_setups_;
    std::vector<Completion> completions_;
    std::uint64_t next_order_ = 0;
};

}  // namespace bakery
