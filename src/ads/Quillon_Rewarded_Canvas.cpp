/*
 * Carries one lock from setup to removal. Setup either removes a lock already paid for or, after a
 * delay, subscribes to network A's shared video and requests one. From then on step() polls both
 * networks, updates the button and acts on a pending reward. The popup leads back through
 * ObjectRef to SHOW_REW_VIDEO(), which prefers network A and otherwise starts a sequence for
 * network B. A's reward travels through the admob_reward flag, B's result through a callback.
 */
#include "ads/Quillon_Rewarded_Canvas.h"

#include "ads/ObjectRef.h"
#include "ads/QuillonAds.h"
#include "ads/ad_access.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(Quillon_Rewarded_Canvas)

void Quillon_Rewarded_Canvas::describe(ClassBuilder<Quillon_Rewarded_Canvas>& c) {
    c.field("rew_confirmation_popup", &Quillon_Rewarded_Canvas::rew_confirmation_popup);
    c.op("SHOW_REW_CONF_POPUP", &Quillon_Rewarded_Canvas::SHOW_REW_CONF_POPUP);
    c.op("SHOW_REW_VIDEO", &Quillon_Rewarded_Canvas::SHOW_REW_VIDEO);
    c.op("afterReward", &Quillon_Rewarded_Canvas::afterReward);
    c.op("Initialize_Things", &Quillon_Rewarded_Canvas::Initialize_Things);
    c.op("RequestRewardBasedVideo", &Quillon_Rewarded_Canvas::RequestRewardBasedVideo);
}

void Quillon_Rewarded_Canvas::setup() {
    // The object's name is the key, so two locks with the same name share one unlock.
    if (stored_settings(*this).get_int(object().name()) == 1) {
        destroy(object());  // paid for on an earlier visit
        return;
    }
    // Until this runs rewardBasedVideo is null, which is why the other methods test it before use.
    invoke("Initialize_Things", 1.0);
}

void Quillon_Rewarded_Canvas::on_destroyed() {
    // The video is shared and can outlive this lock, so its handlers are taken off by the ids kept
    // at subscription.
    if (rewardBasedVideo)
        for (int id : handler_ids_) rewardBasedVideo->off(id);
}

void Quillon_Rewarded_Canvas::Initialize_Things() {
    rewardBasedVideo = network_a(*this).rewarded_video();
    Ref<Quillon_Rewarded_Canvas> self(this);
    // The handler = handler capture makes a copy, since a C++17 lambda cannot capture a structured
    // binding by name.
    for (auto [kind, handler] : {std::pair{AdEventKind::loaded, &Quillon_Rewarded_Canvas::HandleRewardBasedVideoLoaded},
                                 {AdEventKind::failed_to_load, &Quillon_Rewarded_Canvas::HandleRewardBasedVideoFailedToLoad},
                                 {AdEventKind::opening, &Quillon_Rewarded_Canvas::HandleRewardBasedVideoOpened},
                                 {AdEventKind::started, &Quillon_Rewarded_Canvas::HandleRewardBasedVideoStarted},
                                 {AdEventKind::rewarded, &Quillon_Rewarded_Canvas::HandleRewardBasedVideoRewarded},
                                 {AdEventKind::closed, &Quillon_Rewarded_Canvas::HandleRewardBasedVideoClosed},
                                 {AdEventKind::leaving_application, &Quillon_Rewarded_Canvas::HandleRewardBasedVideoLeftApplication}})
        handler_ids_.push_back(rewardBasedVideo->on(kind, [self, handler = handler](const AdEvent& e) {
            // A lock's handlers act only while its object exists.
            if (auto* me = self.get(); me && !me->object().destroying()) (me->*handler)(e);
        }));
    // Requested only after subscribing, so that no event of this load is missed.
    RequestRewardBasedVideo();
    is_initialzed = true;
}

// The identifier is read at call time, so a retry uses whatever QuillonAds holds by then.
void Quillon_Rewarded_Canvas::RequestRewardBasedVideo() {
    // A children's game never asks for a personalised ad: the request is child-directed.
    network_a(*this).rewarded_video()->load(AdRequestBuilder().tag_for_child_directed_treatment(true).build(),
                                            QuillonAds::rewarded_id);
    has_requested = true;
}

// Either network is enough, and before Initialize_Things() has run only network B can make the
// lock ready.
bool Quillon_Rewarded_Canvas::video_ready() {
    if (rewardBasedVideo && rewardBasedVideo->is_loaded()) return true;
    return placement_content(*this).is_ready(placementId);
}

void Quillon_Rewarded_Canvas::step() {
    const bool ready = video_ready();
    if (auto* button = object().get_component<Button>()) button->interactable = ready;
    if (auto* image = object().get_component<UiImage>()) image->color = Color{1, 1, 1, ready ? 1.0f : 0.6f};
    if (admob_reward) afterReward();
}

void Quillon_Rewarded_Canvas::afterReward() {
    admob_reward = false;
    destroy(object());
    // The name is read after destroy(), so this order depends on the object staying usable until
    // the method ends.
    stored_settings(*this).set_int(object().name(), 1);
}

void Quillon_Rewarded_Canvas::SHOW_REW_CONF_POPUP() {
    Object* popup = rew_confirmation_popup.get();
    if (!popup) return;
    // Set before the popup opens, so its accept button reaches this lock and not the one that used
    // the popup last.
    if (auto* ref = popup->get_component<ObjectRef>()) ref->rew_obj = Ref<Object>(object());
    if (video_ready()) popup->set_active(true);
}

// Readiness is checked again because it can change while the popup is open. If neither network is
// ready, the popup stays as it is.
void Quillon_Rewarded_Canvas::SHOW_REW_VIDEO() {
    Object* popup = rew_confirmation_popup.get();
    if (rewardBasedVideo && rewardBasedVideo->is_loaded()) {
        if (popup) popup->set_active(false);
        rewardBasedVideo->show();
        return;
    }
    if (placement_content(*this).is_ready(placementId)) {
        if (popup) popup->set_active(false);
        start_sequence(WaitForAd(), "WaitForAd");
    }
}

// The caller has just seen the placement ready, so the loop waits, a frame at a time, only if that
// has changed.
Sequence Quillon_Rewarded_Canvas::WaitForAd() {
    while (!placement_content(*this).is_ready(placementId)) co_await next_frame();
    auto content = placement_content(*this).get_placement_content(placementId);
    if (!content) co_return;
    if (content->is_show_ad()) {
        // The result may arrive after the lock is gone, so the callback holds a Ref and looks the
        // lock up again.
        Ref<Quillon_Rewarded_Canvas> self(this);
        content->show([self](ShowResult r) {
            if (auto* me = self.get()) me->AdFinished(r);
        });
    }
}

// Unlike afterReward(), this stores nothing. A result other than Finished leaves the lock in
// place.
void Quillon_Rewarded_Canvas::AdFinished(ShowResult result) {
    if (result == ShowResult::Finished) destroy(object());
}

void Quillon_Rewarded_Canvas::HandleRewardBasedVideoLoaded(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoLoaded event received");
}
void Quillon_Rewarded_Canvas::HandleRewardBasedVideoFailedToLoad(const AdEvent& e) {
    engine().log().log("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
    // Each failure while online schedules another try five seconds later; offline, none is
    // scheduled.
    if (network_connected(*this)) invoke("RequestRewardBasedVideo", 5.0);
}
void Quillon_Rewarded_Canvas::HandleRewardBasedVideoOpened(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoOpened event received");
}
void Quillon_Rewarded_Canvas::HandleRewardBasedVideoStarted(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoStarted event received");
}
void Quillon_Rewarded_Canvas::HandleRewardBasedVideoClosed(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoClosed event received");
}
// Only raises the flag; the next step() removes the lock and stores the unlock, outside the ad's
// event call.
void Quillon_Rewarded_Canvas::HandleRewardBasedVideoRewarded(const AdEvent&) { admob_reward = true; }
void Quillon_Rewarded_Canvas::HandleRewardBasedVideoLeftApplication(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace bakery
