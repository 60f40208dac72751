#pragma once
// The one place where a build's ad identifiers and outbound links are entered, in the scene. When its
// object is created it keeps the object across scene loads, copies the fields into the class-wide ones
// that the controllers and the menu read, and initialises ad network B (test mode off). No duplicate
// check: every object created does all of it, so the class-wide values are those of the latest one.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class AdsIdsDef : public Behaviour {
public:
    std::string admobBanner;
    std::string admobInterstial;
    std::string admobRewarded;
    int adsPosition = 0;  // network A's banner position, 0 to 6
    std::string netbId;
    std::string LovinID;
    std::string ironSourceId;
    std::string moreGames;
    std::string ratesusIOS;
    std::string ratesusAndroid;
    std::string privacypolicy;

    static std::string admobBan;
    static std::string admobInter;
    static std::string admobReward;
    static int _adsposition;
    static std::string _lovinid;
    static std::string _ironId;
    static std::string more_games;
    static std::string rates_us;
    static std::string privacy_policy;

    void on_created() override;

    static void describe(ClassBuilder<AdsIdsDef>& c);
};

}  // namespace bakery
