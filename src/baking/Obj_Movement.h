#pragma once
// Plays one configured tween on its object, once in the behaviour's life: `waitTime` seconds after its
// setup it moves, turns (to an angle, or by an amount), or scales the object. Its own enumerations
// keep their own order; the tweening library is handed their names.

#include "platform/core/registry.h"

namespace bakery {

class Obj_Movement : public Behaviour {
public:
    enum class TransForm { move, rotateTo, rotateBy, scale };
    enum class looptype { loop, pingPong, none };
    enum class easetype { easeInBack, easeInOutBack, linear };

    float x = 0, y = 0;
    float z = 0;          // degrees: the angle of rotateTo, the amount of rotateBy
    float time = 1;       // seconds; for rotateBy, the speed in degrees per second
    float delay = 0;      // the tween's own delay, once started
    float waitTime = 0;   // before the tween is started, from setup
    Vec3 f_scale{1, 1, 1};
    bool islocal = false;
    looptype LoopType = looptype::none;
    easetype EaseType = easetype::linear;
    TransForm transforms = TransForm::move;

    void setup() override;
    Sequence play();

    static void describe(ClassBuilder<Obj_Movement>& c);
};

}  // namespace bakery
