#pragma once
// The main menu's panels: the consent panel on first launch, and the back key, which opens the rating
// panel (or the exit panel once "rateus" is non-zero) and closes it again. The three links open in the
// browser after the grown-ups' check.

#include "platform/core/registry.h"

namespace bakery {

class MainMenuButtons : public Behaviour {
public:
    Ref<Object> ExistPanel;
    Ref<Object> RateUs;
    Ref<Object> GDPRPanel;
    bool ispanel = false;

    void setup() override;
    void step() override;

    void ClosePanel();
    void ExitApplication();
    void CloseGDPRPanel();
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();

    static void describe(ClassBuilder<MainMenuButtons>& c);
};

// Opens a web address in the browser, after the grown-ups' check.
void open_link_for_grown_ups(Behaviour& from, const std::string& address);

}  // namespace bakery
