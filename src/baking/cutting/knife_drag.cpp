/*
 * Moves the knife with the pointer and turns its trigger contacts into progress along the cake.
 * The step samples the pointer, and a drag places the knife from that latest sample. A contact
 * sets a flag in coll, which later drags read as a limit on the knife. Contact with the last piece
 * also swaps the pictures at once, without waiting for a drag.
 */
#include "baking/cutting/knife_drag.h"

#include <nlohmann/json.hpp>

#include "baking/Obj_Movement.h"
#include "baking/drag_models.h"
#include "baking/scene_lookup.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"

namespace bakery {

BAKERY_CLASS(knife_drag)

namespace {
constexpr const char* kKnifeName = "knife1";
constexpr std::size_t kLastPiece = knife_drag::kPieces - 1;

// The limit fields by piece index.
constexpr std::array<float knife_drag::*, knife_drag::kPieces> kLimits{
    &knife_drag::collision_0,  &knife_drag::collision_1,  &knife_drag::collision_2,  &knife_drag::collision_3,
    &knife_drag::collision_4,  &knife_drag::collision_5,  &knife_drag::collision_6,  &knife_drag::collision_7,
    &knife_drag::collision_8,  &knife_drag::collision_9,  &knife_drag::collision_10, &knife_drag::collision_11,
    &knife_drag::collision_12, &knife_drag::collision_13, &knife_drag::collision_14, &knife_drag::collision_15,
    &knife_drag::collision_16, &knife_drag::collision_17};
}  // namespace

// The index is not checked here, so piece must be below kPieces.
float knife_drag::limit_of(std::size_t piece) const { return this->*kLimits[piece]; }

void knife_drag::describe(ClassBuilder<knife_drag>& c) {
    // finish_cut looks this object up by name instead of through a field, so the two strings must
    // match.
    c.finds({"FinalParticleOn"});
    c.field("full_cake", &knife_drag::full_cake);
    c.field("cake_cutt_buttom", &knife_drag::cake_cutt_buttom);
    c.field("cake_cutt_up", &knife_drag::cake_cutt_up);
    c.field("NextButton", &knife_drag::NextButton);
    c.field("knife_Pos_right", &knife_drag::knife_Pos_right);
    c.field("knife_Pos_left", &knife_drag::knife_Pos_left);
    c.field("knife_Pos_up", &knife_drag::knife_Pos_up);
    c.field("knife_Pos_down", &knife_drag::knife_Pos_down);
    // The field names collision_0 to collision_17 are built from the index, so kLimits must stay
    // in index order or a scene's value would land in another piece's field.
    for (std::size_t k = 0; k < kPieces; ++k) c.field("collision_" + std::to_string(k), kLimits[k]);
}

void knife_drag::step() {
    Vec2 pointer = engine().input().pointer_position();
    xpos = pointer.x;
    ypos = pointer.y;
}

void knife_drag::on_drag() {
    Object& knife = object();
    knife.set_position(drag::pointer_follow_point(engine(), xpos, ypos));
    // The limits are in the parent's local coordinates, so the world position is set first and
    // read back as local.
    Vec3 local = knife.local_position();
    knife.set_local_position({drag::limit(local.x, knife_Pos_left, knife_Pos_right),
                              drag::limit(local.y, knife_Pos_down, knife_Pos_up), 0.0f});
    // Each touched piece limits the result of the one before, so the smallest limit wins whatever
    // the order of contacts: with limits 3 and 1, an x of 5 becomes 3, then 1.
    for (std::size_t k = 0; k < kPieces; ++k) {
        if (!coll[k]) continue;
        local = knife.local_position();
        knife.set_local_position({drag::limit(local.x, kLineLeft, limit_of(k)), kLineY, 0.0f});
        if (k == kLastPiece) require_component<Sprite>(knife, "Sprite").set_enabled(false);
    }
}

void knife_drag::on_trigger_contact(Object& other) {
    const bool is_knife = object().name() == kKnifeName;
    for (std::size_t k = 0; k < kPieces; ++k)
        if (other.name() == kPieceNames[k] && is_knife) coll[k] = true;
    if (other.name() == kPieceNames[kLastPiece] && is_knife) finish_cut();
}

void knife_drag::finish_cut() {
    require_component<Sprite>(*full_cake, "Sprite").set_enabled(false);
    require_component<Sprite>(*cake_cutt_buttom, "Sprite").set_enabled(true);
    // The upper half must stop depending on a mask here, because the knife's SpriteMask is
    // switched off next.
    require_component<Sprite>(*cake_cutt_up, "Sprite").mask_interaction = MaskInteraction::none;
    require_component<SpriteMask>(object(), "SpriteMask").set_enabled(false);
    require_component<Obj_Movement>(*cake_cutt_up, "Obj_Movement").set_enabled(true);
    NextButton->set_active(true);
    require_component<ParticleSystem>(require_object(*this, "FinalParticleOn"), "ParticleSystem").play();
}

// Writes the indices of the touched pieces, not the flags: pieces 0 and 2 touched give [0, 2].
void knife_drag::dump_state(nlohmann::json& out) const {
    nlohmann::json touched = nlohmann::json::array();
    for (std::size_t k = 0; k < kPieces; ++k)
        if (coll[k]) touched.push_back(k);
    out["touched"] = touched;
}

}  // namespace bakery
