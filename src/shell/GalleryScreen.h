#pragma once
// The "Gallery" scene: the kept cakes as one big picture at a time, the newest first, flipped through by a
// swipe across the screen (to the left: an older one) or by the two arrows. The bin throws the shown picture away after a grown-up's
// confirmation (the grown-ups' check, see ParentalGateConfirmation); the bin's lid stands open while it waits. With no
// picture kept, the empty frame shows. Home returns to the main menu.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "shell/DeleteConfirmation.h"

namespace bakery {

class GalleryScreen : public Behaviour {
public:
    // A swipe is a press and release this far apart across, as a share of the screen's width, and more
    // across than down.
    static constexpr float kSwipeShare = 0.12f;
    static constexpr const char* kBinIcon = "icons/bin";
    static constexpr const char* kBinWaitingIcon = "icons/bin_open";

    Ref<Object> picture;      // a UI image: the shown cake
    Ref<Object> emptyFrame;   // shown when nothing is kept
    Ref<Object> bin;          // the bin button (its UI image's icon shows whether it waits)
    Ref<Object> previous;     // the arrows, hidden at the ends of the row
    Ref<Object> next;
    Ref<AudioSource> flipSound;    // optional
    Ref<AudioSource> throwSound;   // optional

    GalleryScreen();
    ~GalleryScreen() override;

    void setup() override;
    void step() override;

    void ShowNext();
    void ShowPrevious();
    void DeleteShown();   // the bin
    void BackToMenu();

    // Another way of asking for the grown-up's yes.
    void use_confirmation(std::unique_ptr<DeleteConfirmation> confirmation);

    const std::vector<std::string>& shown_list() const { return list_; }
    int shown_index() const { return index_; }

    static void describe(ClassBuilder<GalleryScreen>& c) {
        c.loads_scenes({"MainMenu"});
        c.uses_pictures({kBinIcon, kBinWaitingIcon});
        c.field("picture", &GalleryScreen::picture);
        c.field("emptyFrame", &GalleryScreen::emptyFrame);
        c.field("bin", &GalleryScreen::bin);
        c.field("previous", &GalleryScreen::previous);
        c.field("next", &GalleryScreen::next);
        c.field("flipSound", &GalleryScreen::flipSound);
        c.field("throwSound", &GalleryScreen::throwSound);
        c.op("ShowNext", &GalleryScreen::ShowNext);
        c.op("ShowPrevious", &GalleryScreen::ShowPrevious);
        c.op("DeleteShown", &GalleryScreen::DeleteShown);
        c.op("BackToMenu", &GalleryScreen::BackToMenu);
    }

    void dump_state(nlohmann::json& out) const override;

private:
    void show();
    void flip(int by);
    void throw_away(const std::string& name);

    std::unique_ptr<DeleteConfirmation> confirmation_;
    std::vector<std::string> list_;
    int index_ = -1;
    bool tracking_ = false;
    Vec2 press_at_{};
    bool showed_waiting_ = false;
};

}  // namespace bakery
