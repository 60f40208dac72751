/*
 * Publishes the ad identifiers and links set on a scene object as class-wide values, and starts
 * network B with the id from the same object. The registration in describe names both the
 * per-object fields and their class-wide copies, and on_created makes the copies in one pass.
 * Until such an object has been created, readers of the class-wide values get empty strings and
 * banner position 0.
 */
#include "ads/AdsIdsDef.h"

#include "ads/ad_access.h"
#include "platform/ads/ad_network_b.h"

namespace bakery {

BAKERY_CLASS(AdsIdsDef)

std::string AdsIdsDef::admobBan;
std::string AdsIdsDef::admobInter;
std::string AdsIdsDef::admobReward;
int AdsIdsDef::_adsposition = 0;
std::string AdsIdsDef::_lovinid;
std::string AdsIdsDef::_ironId;
std::string AdsIdsDef::more_games;
std::string AdsIdsDef::rates_us;
std::string AdsIdsDef::privacy_policy;

void AdsIdsDef::describe(ClassBuilder<AdsIdsDef>& c) {
    c.field("admobBanner", &AdsIdsDef::admobBanner);
    c.field("admobInterstial", &AdsIdsDef::admobInterstial);
    c.field("admobRewarded", &AdsIdsDef::admobRewarded);
    c.field("adsPosition", &AdsIdsDef::adsPosition);
    c.field("netbId", &AdsIdsDef::netbId);
    c.field("LovinID", &AdsIdsDef::LovinID);
    c.field("ironSourceId", &AdsIdsDef::ironSourceId);
    c.field("moreGames", &AdsIdsDef::moreGames);
    c.field("ratesusIOS", &AdsIdsDef::ratesusIOS);
    c.field("ratesusAndroid", &AdsIdsDef::ratesusAndroid);
    c.field("privacypolicy", &AdsIdsDef::privacypolicy);
    // These are the copies under their own names: admobBanner belongs to one object, while
    // admobBan is what on_created last wrote from it.
    c.class_field("admobBan", &AdsIdsDef::admobBan);
    c.class_field("admobInter", &AdsIdsDef::admobInter);
    c.class_field("admobReward", &AdsIdsDef::admobReward);
    c.class_field("_adsposition", &AdsIdsDef::_adsposition);
    c.class_field("_lovinid", &AdsIdsDef::_lovinid);
    c.class_field("_ironId", &AdsIdsDef::_ironId);
    c.class_field("more_games", &AdsIdsDef::more_games);
    c.class_field("rates_us", &AdsIdsDef::rates_us);
    c.class_field("privacy_policy", &AdsIdsDef::privacy_policy);
}

void AdsIdsDef::on_created() {
    keep_across_loads();
    admobBan = admobBanner;
    admobInter = admobInterstial;
    admobReward = admobRewarded;
    _adsposition = adsPosition;
    // A children's game: network B is told so before it initialises and loads anything.
    network_b(*this).set_child_directed(true);
    // The id goes straight from the field to the network, so unlike the network A ids it has no
    // class-wide copy.
    network_b(*this).initialize(netbId, false);
    _lovinid = LovinID;
    _ironId = ironSourceId;
    more_games = moreGames;
    rates_us = ratesusAndroid;
    privacy_policy = privacypolicy;
}

}  // namespace bakery
