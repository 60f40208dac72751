/*
 * Drives the menu's panels from stored settings and the back key. At setup the stored "privacy"
 * value decides whether the consent panel opens; after that, step uses ispanel to choose between
 * opening a panel and closing one. The link buttons share one helper, which puts the browser call
 * in a callback handed to the parental gate.
 */
#include "shell/MainMenuButtons.h"

#include "ads/ad_access.h"
#include "ads/AdsIdsDef.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/parental_gate.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(MainMenuButtons)

void MainMenuButtons::describe(ClassBuilder<MainMenuButtons>& c) {
    c.field("ExistPanel", &MainMenuButtons::ExistPanel);
    c.field("RateUs", &MainMenuButtons::RateUs);
    c.field("GDPRPanel", &MainMenuButtons::GDPRPanel);
    c.field("ispanel", &MainMenuButtons::ispanel);
    c.op("ClosePanel", &MainMenuButtons::ClosePanel);
    c.op("ExitApplication", &MainMenuButtons::ExitApplication);
    c.op("CloseGDPRPanel", &MainMenuButtons::CloseGDPRPanel);
    c.op("MoreGames", &MainMenuButtons::MoreGames);
    c.op("RateUsLink", &MainMenuButtons::RateUsLink);
    c.op("PrivacyPolicyLink", &MainMenuButtons::PrivacyPolicyLink);
}

void open_link_for_grown_ups(Behaviour& from, const std::string& address) {
    Engine& engine = from.engine();
    // The callback carries its own copy of the address because it may run after this function has
    // returned. The engine is captured by reference and must outlive the wait.
    ParentalGate::ask(engine, [&engine, address] {
        if (AppServices* services = engine.services()) services->open_url(address);
    });
}

void MainMenuButtons::setup() {
    try {
        // CloseGDPRPanel stores 1 here, so later starts skip the consent panel.
        if (stored_settings(*this).get_int("privacy") == 0) {
            GDPRPanel->set_active(true);
            ispanel = true;
        }
    } catch (const std::exception&) {
    }
}

void MainMenuButtons::step() {
    if (!engine().input().key_came_up(Key::escape)) return;
    if (ispanel) {
        ClosePanel();
        return;
    }
    // Raised before either panel opens, so the next release of the key takes the closing branch.
    ispanel = true;
    if (stored_settings(*this).get_int("rateus") != 0)
        ExistPanel->set_active(true);
    else
        RateUs->set_active(true);
}

void MainMenuButtons::ClosePanel() {
    try {
        // Both panels are hidden because nothing records which one step opened.
        RateUs->set_active(false);
        ExistPanel->set_active(false);
        ispanel = false;
    } catch (const std::exception&) {
    }
}

void MainMenuButtons::ExitApplication() {
    if (AppServices* services = engine().services()) services->quit();
}

void MainMenuButtons::CloseGDPRPanel() {
    try {
        // Stored before the panel is hidden, so the answer is written even if hiding throws.
        stored_settings(*this).set_int("privacy", 1);
        GDPRPanel->set_active(false);
    } catch (const std::exception&) {
    }
}

void MainMenuButtons::MoreGames() { open_link_for_grown_ups(*this, AdsIdsDef::more_games); }
void MainMenuButtons::RateUsLink() { open_link_for_grown_ups(*this, AdsIdsDef::rates_us); }
void MainMenuButtons::PrivacyPolicyLink() { open_link_for_grown_ups(*this, AdsIdsDef::privacy_policy); }

}  // namespace bakery
