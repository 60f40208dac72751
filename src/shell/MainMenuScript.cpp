/*
 * Asks for the banner as the menu starts and turns its buttons into a scene change, a stored
 * acceptance or a link. Each link is built when tapped, from the build settings or, without
 * application services, from the constants below, and then goes through open_link_for_grown_ups.
 */
#include "shell/MainMenuScript.h"

#include "ads/ad_access.h"
#include "ads/AdMobDef.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/storage/settings.h"
#include "shell/MainMenuButtons.h"

namespace bakery {

BAKERY_CLASS(MainMenuScript)

namespace {
// Build settings of the links; the defaults are this game's own pages.
constexpr const char* kStore = "https://play.google.com";
// In a query value a plus sign stands for a space, which is why percent_encode lets '+' through;
// as %2B it would be read as a real plus.
constexpr const char* kDeveloper = "Bakery+Kids+Games";
constexpr const char* kPrivacy = "https://bakery.example.org/privacy-policy.html";

// Works byte by byte: a space becomes %20, and a two-byte UTF-8 letter becomes two escapes.
std::string percent_encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 from turning negative, which std::isalnum does not
    // accept and which would break the hex index.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '~' || c == '+') out += static_cast<char>(c);
        else out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}
}  // namespace

// The instance is used without a check, so it must exist before this setup runs.
void MainMenuScript::setup() { AdMobDef::_instance->RequestBanner(); }

void MainMenuScript::PlayButton() { load_scene("Selection"); }

std::string MainMenuScript::rate_address() const {
    const AppServices* services = engine().services();
    std::string id = services ? services->application_identifier() : std::string();
    std::string store = services ? services->build_setting_text("store_web_address", kStore) : kStore;
    // An identifier such as com.bakery.test passes through unchanged, since letters and dots are
    // kept.
    return store + "/store/apps/details?id=" + percent_encode(id);
}

std::string MainMenuScript::more_games_address() const {
    const AppServices* services = engine().services();
    std::string store = services ? services->build_setting_text("store_web_address", kStore) : kStore;
    std::string dev = services ? services->build_setting_text("developer_store_name", kDeveloper) : kDeveloper;
    return store + "/store/apps/developer?id=" + percent_encode(dev);
}

std::string MainMenuScript::privacy_address() const {
    const AppServices* services = engine().services();
    return services ? services->build_setting_text("privacy_policy_address", kPrivacy) : kPrivacy;
}

void MainMenuScript::RateUs() { open_link_for_grown_ups(*this, rate_address()); }
void MainMenuScript::MoreGames() { open_link_for_grown_ups(*this, more_games_address()); }
void MainMenuScript::PrivacyLink() { open_link_for_grown_ups(*this, privacy_address()); }
// This only stores the value; PrivacyPolicy_Vendrel reads it the next time it is enabled.
void MainMenuScript::privacyButtonAccept() { stored_settings(*this).set_int("PrivacyPolicy_Accept", 1); }

}  // namespace bakery
