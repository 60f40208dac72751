#pragma once
// The knife that cuts the baked cake ("knife1"). It follows the pointer inside its clamp rectangle.
// Eighteen trigger pieces lie along the cutting line; each one the knife touches pins it to the line
// (local y -1.5) and sets a right-hand limit for its local x, so the knife cannot go back over what is
// cut. Touching the last piece, "coll (17)", finishes the cut: the cake is swapped for its halves, the
// upper half is freed from the knife's mask and moves away, the Next button and the final particles
// appear, and the knife picture goes at the next drag.

#include <array>
#include <string_view>

#include "platform/core/registry.h"

namespace bakery {

class knife_drag : public Behaviour {
public:
    static constexpr std::size_t kPieces = 18;
    // The pieces' object names, by index. Piece 2 is "ccoll (2)", with a double c, as the scenes name it.
    static constexpr std::array<std::string_view, kPieces> kPieceNames{
        "coll",      "coll (1)",  "ccoll (2)", "coll (3)",  "coll (4)",  "coll (5)",
        "coll (6)",  "coll (7)",  "coll (8)",  "coll (9)",  "coll (10)", "coll (11)",
        "coll (12)", "coll (13)", "coll (14)", "coll (15)", "coll (16)", "coll (17)"};
    static constexpr float kLineLeft = -3.73f;  // the knife's left limit once cutting
    static constexpr float kLineY = -1.5f;      // the cutting line, local y

    Ref<Object> full_cake;
    Ref<Object> cake_cutt_buttom;
    Ref<Object> cake_cutt_up;
    Ref<Object> NextButton;
    float knife_Pos_right = 0, knife_Pos_left = 0, knife_Pos_up = 0, knife_Pos_down = 0;
    // collision_k: the right limit of the knife's local x once piece k has been touched.
    float collision_0 = 0, collision_1 = 0, collision_2 = 0, collision_3 = 0, collision_4 = 0, collision_5 = 0,
          collision_6 = 0, collision_7 = 0, collision_8 = 0, collision_9 = 0, collision_10 = 0, collision_11 = 0,
          collision_12 = 0, collision_13 = 0, collision_14 = 0, collision_15 = 0, collision_16 = 0, collision_17 = 0;

    void step() override;
    void on_drag() override;
    void on_trigger_contact(Object& other) override;

    bool touched(std::size_t piece) const { return coll.at(piece); }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<knife_drag>& c);

private:
    void finish_cut();
    float limit_of(std::size_t piece) const;

    float xpos = 0, ypos = 0;         // the pointer's screen position at the latest step
    std::array<bool, kPieces> coll{};  // coll_0 ... coll_17: piece k touched; never cleared
};

}  // namespace bakery
