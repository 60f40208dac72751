/*
 * Locks or unlocks the parent item according to one stored integer. Creation reads it and either
 * takes the same path as a watched video or switches the item off. A request leaves as a message
 * to the caller object, and the answer comes back by this object's name, so that name has to be
 * findable in the scene.
 */
#include "ads/WatchVideoCaller.h"

#include "ads/ad_access.h"
#include "platform/core/engine.h"
#include "platform/physics/box_shape_3d.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/ui.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(WatchVideoCaller)

Ref<WatchVideoCaller> WatchVideoCaller::instance;

namespace {
std::string parent_name(const Object& o) { return o.parent() ? o.parent()->name() : std::string(); }
}  // namespace

void WatchVideoCaller::on_created() {
    instance = Ref<WatchVideoCaller>(this);
    if (hasVideoWatched())
        VideoWatched();
    else
        switch_item(false, false);
}

bool WatchVideoCaller::hasVideoWatched() {
    Settings& settings = stored_settings(*this);
    engine().log().log("hasVideoWatched : " + std::to_string(settings.get_int(object().name())));
    return settings.get_int(parent_name(object())) == 1;
}

void WatchVideoCaller::switch_item(bool usable, bool with_mixing_tool) {
    Object* item = object().parent();
    if (!item) return;
    // Each component is optional; an item without one of them simply skips that step.
    if (auto* b = item->get_component<Button>()) b->set_enabled(usable);
    if (auto* s = item->get_component<BoxShape2D>()) s->set_enabled(usable);
    if (auto* s = item->get_component<BoxShape3D>()) s->set_enabled(usable);
    if (with_mixing_tool)
        if (Component* tool = item->get_component("mixing_spoon_drag")) tool->set_enabled(usable);
}

void WatchVideoCaller::RewardedVideoAdCaller() {
    Object* caller = find("RewardedVideoCaller");
    if (!caller) return;
    // Store the name before sending the message: the result handler uses it to find this overlay.
    stored_settings(*this).set_text("ObjectToFind", object().name());
    send_message(*caller, "ShowRewardedAd");
}

void WatchVideoCaller::VideoWatched() {
    stored_settings(*this).set_int(parent_name(object()), 1);
    // Switch the item first, since it is reached as the parent of the object destroyed next.
    switch_item(true, true);
    destroy(object());
}

void WatchVideoCaller::TempUnLock() {
    // Nothing is stored here, so an overlay created later finds the key unchanged and locks the
    // item again.
    switch_item(true, false);
    destroy(object());
}

}  // namespace bakery
