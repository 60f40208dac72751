#pragma once
// The scene-facing side of the multi-network manager: it holds the second set of ad identifiers, copied
// into class-wide fields when its object is created, and one operation per ad action, each forwarded to
// the AdsManager on the same object. A later copy destroys its object at once, after copying its
// identifiers.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class QuillonAds : public Behaviour {
public:
    // The facade's own numbering of banner placements (not network A's).
    enum class BannerPosition { TopSmart = 0, BottomSmart = 1, TopLeft = 2, TopCcenter = 3, TopRight = 4, BottomLeft = 5, BottomRight = 6, BottomCenter = 7 };

    std::string AndroidAppID, AndroidBannerID, AndroidInterstatialID, AndroidRewardedID;
    std::string IOSAppID, IOSBannerID, IOSInterstatialID, IOSRewardedID;
    std::string FBAndroidBannerID, FBAndroidInterstatialID, FBAndroidRewardedID;
    std::string FB_IOSBannerID, FB_IOSInterstatialID, FB_IOSRewardedID;
    std::string NetbAndroidID, NetbIOS_ID;

    static std::string app_id, banner_id, interstatial_id, rewarded_id;
    static std::string fb_banner_id, fb_interstatial_id, fb_rewarded_id, netb_ad_id;
    static Ref<QuillonAds> instance;

    void on_created() override;

    void ShowBanner(int pos);
    void Hide_Banner();
    void Default_Hide_Banner();
    void Show_Interstatial();
    void Show_Rewarded_Video();
    void Show_Mediation_Banner(int pos);
    void Show_Mediation_Interstatial();
    void Show_Netb_video_Ad();

    static void describe(ClassBuilder<QuillonAds>& c);
};

}  // namespace bakery
