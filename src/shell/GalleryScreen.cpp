#include "shell/GalleryScreen.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/ui.h"
#include "shell/CakeGallery.h"
#include "platform/services/parental_gate.h"
#include "shell/ParentalGateConfirmation.h"

namespace bakery {

BAKERY_CLASS(GalleryScreen)

GalleryScreen::GalleryScreen() : confirmation_(std::make_unique<ParentalGateConfirmation>()) {}
GalleryScreen::~GalleryScreen() = default;

void GalleryScreen::use_confirmation(std::unique_ptr<DeleteConfirmation> confirmation) {
    if (confirmation) confirmation_ = std::move(confirmation);
}

void GalleryScreen::setup() {
    if (CakeGallery* gallery = CakeGallery::find(engine())) list_ = gallery->pictures(engine());
    std::reverse(list_.begin(), list_.end());  // the newest first; the next ones are older
    index_ = list_.empty() ? -1 : 0;
    show();
}

void GalleryScreen::show() {
    const bool any = index_ >= 0;
    if (picture) {
        picture->set_active(any);
        if (auto* image = picture->get_component<UiImage>(); image && any)
            image->image = CakeGallery::picture_name(list_[static_cast<std::size_t>(index_)]);
    }
    if (emptyFrame) emptyFrame->set_active(!any);
    if (bin) bin->set_active(any);
    if (previous) previous->set_active(any && index_ > 0);
    if (next) next->set_active(any && index_ + 1 < static_cast<int>(list_.size()));
}

void GalleryScreen::flip(int by) {
    confirmation_->cancel();
    const int to = index_ + by;
    if (index_ < 0 || to < 0 || to >= static_cast<int>(list_.size())) return;  // at an end: nothing happens
    index_ = to;
    if (flipSound) flipSound->play();
    show();
}

void GalleryScreen::ShowNext() { flip(1); }
void GalleryScreen::ShowPrevious() { flip(-1); }

void GalleryScreen::DeleteShown() {
    if (index_ < 0) return;
    // The picture shown at the tap is the one that goes, whatever is shown once the grown-up has answered;
    // and the answer may come after this screen is gone (the check outlives a scene).
    const std::string name = list_[static_cast<std::size_t>(index_)];
    Ref<GalleryScreen> self(this);
    confirmation_->ask(engine(), [self, name] {
        if (GalleryScreen* screen = self.get()) screen->throw_away(name);
    });
}

void GalleryScreen::throw_away(const std::string& name) {
    const auto at = std::find(list_.begin(), list_.end(), name);
    if (at == list_.end()) return;
    CakeGallery* gallery = CakeGallery::find(engine());
    if (!gallery || !gallery->remove(engine(), name)) return;
    engine().log().log("Threw away the kept cake " + name);
    if (throwSound) throwSound->play();
    const int removed = static_cast<int>(at - list_.begin());
    list_.erase(at);
    if (removed < index_ || index_ >= static_cast<int>(list_.size())) --index_;
    if (index_ < 0 && !list_.empty()) index_ = 0;
    show();
}

void GalleryScreen::BackToMenu() { load_scene("MainMenu"); }

void GalleryScreen::step() {
    const Input& in = engine().input();
    // Touches on the grown-ups' check are its own, not swipes.
    if (const ParentalGate* gate = ParentalGate::find(engine()); gate && gate->is_open()) tracking_ = false;
    else if (in.pointer_went_down()) {
        tracking_ = true;
        press_at_ = in.pointer_position();
    }
    if (in.pointer_came_up() && tracking_) {
        tracking_ = false;
        const Vec2 d{in.pointer_position().x - press_at_.x, in.pointer_position().y - press_at_.y};
        const float across = kSwipeShare * static_cast<float>(engine().screen_width());
        if (std::abs(d.x) >= across && std::abs(d.x) > std::abs(d.y)) flip(d.x < 0 ? 1 : -1);  // drag left: the next
    }
    // The bin's lid shows whether it waits for the second tap (and closes when the wait is over).
    const bool waiting = confirmation_->waiting(engine());
    if (bin && waiting != showed_waiting_) {
        if (auto* image = bin->get_component<UiImage>()) image->icon = waiting ? kBinWaitingIcon : kBinIcon;
        showed_waiting_ = waiting;
    }
}

void GalleryScreen::dump_state(nlohmann::json& out) const {
    out["pictures"] = list_;
    out["shown"] = index_ >= 0 ? nlohmann::json(list_[static_cast<std::size_t>(index_)]) : nlohmann::json();
    out["bin_waiting"] = showed_waiting_;
}

}  // namespace bakery
