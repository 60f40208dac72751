#pragma once
// A lock overlay on a locked item (its parent). Until the item's unlock key (the parent's name in the
// stored settings) is 1, the item's button and box shapes are off. A tap asks the "RewardedVideoCaller"
// object for a rewarded video, naming this overlay under "ObjectToFind"; "VideoWatched" unlocks the item
// for good and removes the overlay.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class WatchVideoCaller : public Behaviour {
public:
    static Ref<WatchVideoCaller> instance;

    void on_created() override;
    void RewardedVideoAdCaller();
    void VideoWatched();
    bool hasVideoWatched();
    void TempUnLock();

    static void describe(ClassBuilder<WatchVideoCaller>& c) {
        c.finds({"RewardedVideoCaller"});
        c.op("RewardedVideoAdCaller", &WatchVideoCaller::RewardedVideoAdCaller);
        c.op("VideoWatched", &WatchVideoCaller::VideoWatched);
        c.op("TempUnLock", &WatchVideoCaller::TempUnLock);
        c.class_field("instance", &WatchVideoCaller::instance);
    }

private:
    void switch_item(bool usable, bool with_mixing_tool);

    std::string myName;
    std::string myParentName;
};

}  // namespace bakery
