#pragma once
// Sends a star back and forth along its local x, with the fluent tweening library: from where it
// stands at start to `Ending_Postion` and back, `Moving_Time` seconds each way, pausing 0.15 s before
// each leg, without end. Its local y stays; its local z is set to 0 at the start of every cycle.

#include "platform/core/registry.h"
#include "platform/tween/ease.h"

namespace bakery {

class StarMoving_Vendrel : public Behaviour {
public:
    float Starting_Position = 0;  // replaced by the local x at start
    float Ending_Postion = 0;
    float Moving_Time = 1;
    FluentEase Ease_Type = FluentEase::Unset;

    void setup() override;
    void Start_Move();

    static void describe(ClassBuilder<StarMoving_Vendrel>& c);

private:
    void move_back();
};

}  // namespace bakery
