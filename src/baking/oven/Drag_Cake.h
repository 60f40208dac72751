#pragma once
// The pan that goes into the oven. It follows the pointer (pointer-follow drag) and springs back to its
// start on release; touching the oven's trigger area ("BoxColliders") arms the oven button ("btnOven"),
// starts the pan's own animation and shows the hint. Its operations, bound in the baking animations,
// take the baked cake out (`cakeIsBaked`, `OvenRemove`), bring the knife (`KnifeComes`) or, for cupcakes,
// send the tray away and show the Next button (`CupCakeAfterBake`).

#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class Drag_Cake : public Behaviour {
public:
    Ref<Object> CupcakeOvenGoes;  // optional: sent away after the cupcakes are baked
    Ref<Object> flour;            // gets the animator flag "Off" when the pan reaches the oven
    Ref<Object> beater1;          // optional
    Ref<Object> beaterElectric;   // optional
    Ref<Object> OvenOpenAgain;    // gets "CakeBakes", then slides away
    Ref<Object> NextButton;       // optional: the cupcake path's Next button
    Ref<Object> Knife;
    Ref<Object> colliders;        // the cutting colliders
    Ref<Object> handIdicator;     // optional: a hint shown when the pan reaches the oven
    Ref<AudioSource> buttonClick;
    float alpha_value = 0;        // kept for the scenes; nothing reads it

    static constexpr Vec3 kOvenDoorAway{35.0f, 0.42f, 0.0f};
    static constexpr Vec3 kCakeOut{0.0f, 0.42f, 0.0f};
    static constexpr Vec3 kTrayAway{100.0f, -1.03f, 0.0f};
    static constexpr std::int32_t kContactsLogged = 5;

    void setup() override;
    void step() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;
    void on_trigger_contact(Object& other) override;

    void cakeIsBaked();
    void OvenRemove();
    void KnifeComes();
    void CupCakeAfterBake();
    void CakeAfterBake() {}

    std::int32_t oven_contacts() const { return count_snd; }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<Drag_Cake>& c);

private:
    float x = 0, y = 0;  // the pointer's screen position at the latest step
    Vec2 pos{};          // world position at setup
    std::int32_t count_snd = 0;
};

}  // namespace bakery
