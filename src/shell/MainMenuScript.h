#pragma once
// The main menu. Play opens the cake selection; the banner is asked for when the menu starts; the
// rating, more-games and privacy links open after the grown-ups' check. The store's web address, the
// developer's store name and the privacy-policy address are build settings ("store_web_address",
// "developer_store_name", "privacy_policy_address").

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class MainMenuScript : public Behaviour {
public:
    void setup() override;

    void PlayButton();
    void RateUs();
    void MoreGames();
    void PrivacyLink();
    void privacyButtonAccept();

    // The addresses the links open, from the build settings.
    std::string rate_address() const;
    std::string more_games_address() const;
    std::string privacy_address() const;

    static void describe(ClassBuilder<MainMenuScript>& c) {
        c.loads_scenes({"Selection"});
        c.op("PlayButton", &MainMenuScript::PlayButton);
        c.op("RateUs", &MainMenuScript::RateUs);
        c.op("MoreGames", &MainMenuScript::MoreGames);
        c.op("PrivacyLink", &MainMenuScript::PrivacyLink);
        c.op("privacyButtonAccept", &MainMenuScript::privacyButtonAccept);
    }
};

}  // namespace bakery
