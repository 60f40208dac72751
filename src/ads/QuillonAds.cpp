/*
 * Publishes the object's ad identifiers class-wide on creation, then turns scene operations into
 * calls on the AdsManager beside it. The manager is looked up on each call and not cached, so an
 * operation on an object without one does nothing. Other classes read the static identifiers
 * directly: Quillon_Rewarded_Canvas takes rewarded_id when it builds a request, so on_created()
 * has to run before that.
 */
#include "ads/QuillonAds.h"

#include "ads/AdsManager.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(QuillonAds)

std::string QuillonAds::app_id, QuillonAds::banner_id, QuillonAds::interstatial_id, QuillonAds::rewarded_id;
std::string QuillonAds::fb_banner_id, QuillonAds::fb_interstatial_id, QuillonAds::fb_rewarded_id, QuillonAds::netb_ad_id;
Ref<QuillonAds> QuillonAds::instance;

void QuillonAds::describe(ClassBuilder<QuillonAds>& c) {
    // One loop can register all sixteen identifiers because each is a std::string member, so the
    // pairs share one type. Only the first pair names that type, and the other braces convert to
    // it. A field of another type needs its own c.field() call.
    for (auto [name, member] : {std::pair{"AndroidAppID", &QuillonAds::AndroidAppID}, {"AndroidBannerID", &QuillonAds::AndroidBannerID},
                                {"AndroidInterstatialID", &QuillonAds::AndroidInterstatialID}, {"AndroidRewardedID", &QuillonAds::AndroidRewardedID},
                                {"IOSAppID", &QuillonAds::IOSAppID}, {"IOSBannerID", &QuillonAds::IOSBannerID},
                                {"IOSInterstatialID", &QuillonAds::IOSInterstatialID}, {"IOSRewardedID", &QuillonAds::IOSRewardedID},
                                {"FBAndroidBannerID", &QuillonAds::FBAndroidBannerID}, {"FBAndroidInterstatialID", &QuillonAds::FBAndroidInterstatialID},
                                {"FBAndroidRewardedID", &QuillonAds::FBAndroidRewardedID}, {"FB_IOSBannerID", &QuillonAds::FB_IOSBannerID},
                                {"FB_IOSInterstatialID", &QuillonAds::FB_IOSInterstatialID}, {"FB_IOSRewardedID", &QuillonAds::FB_IOSRewardedID},
                                {"NetbAndroidID", &QuillonAds::NetbAndroidID}, {"NetbIOS_ID", &QuillonAds::NetbIOS_ID}})
        c.field(name, member);
    c.op("ShowBanner", &QuillonAds::ShowBanner);
    c.op("Hide_Banner", &QuillonAds::Hide_Banner);
    c.op("Default_Hide_Banner", &QuillonAds::Default_Hide_Banner);
    c.op("Show_Interstatial", &QuillonAds::Show_Interstatial);
    c.op("Show_Rewarded_Video", &QuillonAds::Show_Rewarded_Video);
    c.op("Show_Mediation_Banner", &QuillonAds::Show_Mediation_Banner);
    c.op("Show_Mediation_Interstatial", &QuillonAds::Show_Mediation_Interstatial);
    c.op("Show_Netb_video_Ad", &QuillonAds::Show_Netb_video_Ad);
    c.class_field("app_id", &QuillonAds::app_id);
    c.class_field("banner_id", &QuillonAds::banner_id);
    c.class_field("interstatial_id", &QuillonAds::interstatial_id);
    c.class_field("rewarded_id", &QuillonAds::rewarded_id);
    c.class_field("fb_banner_id", &QuillonAds::fb_banner_id);
    c.class_field("fb_interstatial_id", &QuillonAds::fb_interstatial_id);
    c.class_field("fb_rewarded_id", &QuillonAds::fb_rewarded_id);
    c.class_field("netb_ad_id", &QuillonAds::netb_ad_id);
    c.class_field("instance", &QuillonAds::instance);
}

void QuillonAds::on_created() {
    // Only a different object already held in instance makes this one a duplicate; running again
    // on the same object does not.
    const bool duplicate = instance && instance.get() != this;
    if (!duplicate) instance = Ref<QuillonAds>(this);
    // The copying is not conditional on duplicate, so the class-wide identifiers come from the
    // object created last, even though instance still points to the first.
    app_id = AndroidAppID;
    banner_id = AndroidBannerID;
    interstatial_id = AndroidInterstatialID;
    rewarded_id = AndroidRewardedID;
    fb_banner_id = FBAndroidBannerID;
    fb_interstatial_id = FBAndroidInterstatialID;
    fb_rewarded_id = FBAndroidRewardedID;
    netb_ad_id = NetbAndroidID;
    // This has to stay last: the object goes at once, and the copies above read its members.
    if (duplicate) world().destroy_now(object());
}

namespace {
AdsManager* manager_of(const QuillonAds& facade) { return facade.object().get_component<AdsManager>(); }
}  // namespace

void QuillonAds::ShowBanner(int pos) {
    AdsManager* m = manager_of(*this);
    if (!m) return;
    // The enum class is based on int, so casting any int is well defined and an unknown number
    // simply matches no case. For example, 3 places the banner top centre and 4 top right.
    switch (static_cast<BannerPosition>(pos)) {
        case BannerPosition::TopSmart: m->Banner_Top_Smart(); return;
        case BannerPosition::BottomSmart: m->Banner_Bottom_Smart(); return;
        case BannerPosition::TopLeft: m->Banner_Top_Left(); return;
        case BannerPosition::TopCcenter: m->Banner_Top_Center(); return;
        case BannerPosition::TopRight: m->Banner_Top_Right(); return;
        case BannerPosition::BottomLeft: m->Banner_Bottom_Left(); return;
        case BannerPosition::BottomRight: m->Banner_Bottom_Right(); return;
        case BannerPosition::BottomCenter: m->Banner_Bottom_Center(); return;
    }
    // Every case returns, so only a pos outside 0 to 7 gets here, and it leaves the current banner
    // alone.
    engine().log().log("Default Banner");
}

void QuillonAds::Hide_Banner() {
    if (AdsManager* m = manager_of(*this)) m->Hide_Banner();
}
void QuillonAds::Default_Hide_Banner() { Hide_Banner(); }
void QuillonAds::Show_Interstatial() {
    if (AdsManager* m = manager_of(*this)) m->Show_Admob_Interstatial();
}
void QuillonAds::Show_Rewarded_Video() {
    if (AdsManager* m = manager_of(*this)) m->Show_Rewarded_Video();
}
// Its effect on screen is to hide the manager's banner. The position only decides the log line: 0
// and 1 log nothing, while 2 or 9 logs the default message.
void QuillonAds::Show_Mediation_Banner(int pos) {
    AdsManager* m = manager_of(*this);
    if (!m) return;
    m->Hide_Banner();
    auto p = static_cast<BannerPosition>(pos);
    if (p != BannerPosition::TopSmart && p != BannerPosition::BottomSmart) engine().log().log("Default Mediation Banner");
}
void QuillonAds::Show_Mediation_Interstatial() {
    if (AdsManager* m = manager_of(*this)) m->ShowMediationInterstatial();
}
void QuillonAds::Show_Netb_video_Ad() {
    if (AdsManager* m = manager_of(*this)) m->Show_Netb_Video_Ad();
}

}  // namespace bakery
