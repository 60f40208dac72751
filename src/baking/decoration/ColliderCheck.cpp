/*
 * Counts touched pieces while cream is spread or a pan is buttered, and moves the scene on when
 * enough are done. A contact counts only when the tag of this object and that of the piece form a
 * matching pair. Cream pieces are revealed and counted in `count`, butter pieces in `pancount`;
 * passing the limit runs the matching completion method, which shows the next objects and hides
 * the finished ones.
 */
#include "baking/decoration/ColliderCheck.h"

#include <nlohmann/json.hpp>

#include "baking/decoration/decorationScript.h"
#include "baking/decoration/list_entry.h"
#include "baking/mixing/mixing_spoon_drag.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"

namespace bakery {

BAKERY_CLASS(ColliderCheck)

namespace {
// Where the bowl waits to be poured once the pan is buttered (local x and y).
constexpr float kBowlX = 1.17f;
constexpr float kBowlY = -0.5f;
}  // namespace

void ColliderCheck::on_trigger_contact(Object& piece) {
    const std::string& own = object().tag();
    const std::string& tag = piece.tag();
    if (tag == "ButterPan" && own == "Bowl") engine().log().error("Ho gya h Collide");
    if (tag == "Cream" && own == "Cream") {
        // `count` serves both the "Cream" and the "Player" case, since the object's own tag lets
        // only one of them apply at a contact.
        ++count;
        reveal_cream(piece);
        // The test is strictly greater, so with a limit of n it is contact n + 1 that first
        // completes the stage. The inside cream and the butter use the same test.
        if (count > kOutsideCreamPieces) outside_cream_done();
    }
    if (tag == "Player" && own == "Player") {
        ++count;
        reveal_cream(piece);
        if (count > kInsideCreamPieces) inside_cream_done();
    }
    if (tag == "ButterPan" && own == "ButterPan") butter_piece(piece);
}

void ColliderCheck::reveal_cream(Object& piece) {
    require_component<SpriteMask>(piece, "SpriteMask").set_enabled(true);
    // The shape goes off at the first contact so that one piece adds one to the count.
    require_component<BoxShape2D>(piece, "BoxShape2D").set_enabled(false);
    engine().log().log("Cream Detected");
}

void ColliderCheck::outside_cream_done() {
    // The finished cream appears by its sprite being enabled, not by activating its object, so the
    // object must already be there for the lookup.
    require_component<Sprite>(require_object(*this, "OutsideCreamOriginal"), "Sprite").set_enabled(true);
    require_object(*this, "CreamBagDrag").set_active(false);
    set_all_active(decorationScript::instance->CakeToppings, "decorationScript.instance.CakeToppings", true);
    require_object(*this, "OutsideCreamChocolate").set_active(false);
}

void ColliderCheck::inside_cream_done() {
    require_component<Sprite>(require_object(*this, "InsideCreamChocolateOriginal"), "Sprite").set_enabled(true);
    require_object(*this, "CreamBagDragInside").set_active(false);
    set_all_active(decorationScript::instance->ColorToppings, "decorationScript.instance.ColorToppings", true);
    require_object(*this, "InsideCreamChocolate").set_active(false);
}

void ColliderCheck::butter_piece(Object& piece) {
    ++pancount;
    engine().log().log("PanCount" + std::to_string(pancount));
    // Buttering works the other way round from cream: the mask is switched off, not on. A piece
    // without a mask is accepted, but the box shape is required.
    if (auto* mask = piece.get_component<SpriteMask>()) mask->set_enabled(false);
    require_component<BoxShape2D>(piece, "BoxShape2D").set_enabled(false);
    if (pancount > kButterPieces) butter_done();
    engine().log().log("On Trigger Enter");
}

void ColliderCheck::butter_done() {
    object().set_active(false);
    engine().log().log("Its Done");
    Object& bowl = require_object(*this, "Bowl");
    // x and y are fixed, while z is taken from this object's world position, which can still be
    // read after the object was made inactive above.
    bowl.set_local_position({kBowlX, kBowlY, object().position().z});
    require_component<BoxShape2D>(bowl, "BoxShape2D").set_enabled(true);
    // Enabled only now, together with the bowl's shape, so the bowl's drag behaviour comes into
    // play once the buttering is complete.
    require_component<mixing_spoon_drag>(bowl, "mixing_spoon_drag").set_enabled(true);
    IndicatorHolder->set_active(true);
}

void ColliderCheck::dump_state(nlohmann::json& out) const {
    out["count"] = count;
    out["pancount"] = pancount;
}

}  // namespace bakery
