/*
 * Plays a kept picture's arrival in two stages. Receive starts the flight, step moves the photo
 * until its time is up, land hands the picture to the badge, and step then drives the sparkle to
 * its end. Both stages are computed from the time since their start, so their pace does not depend
 * on the frame rate.
 */
#include "shell/GalleryBadge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/ui.h"

namespace bakery {

BAKERY_CLASS(GalleryBadge)

namespace {

constexpr double kPi = 3.14159265358979323846;

Vec2 mix(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

void GalleryBadge::setup() {
    if (Object* p = photo.get()) {
        // Saved before any flight, because fly overwrites this same rect; a second flight would
        // otherwise begin at the badge.
        if (const auto* r = p->get_component<UiRect>()) {
            start_anchor_ = r->anchor;
            start_offset_ = r->offset;
            start_size_ = r->size;
        }
        p->set_active(false);
    }
    if (Object* s = sparkles.get()) s->set_active(false);
}

void GalleryBadge::Receive(const std::string& picture_name) {
    // A call during a flight replaces the picture and restarts the clock, so the earlier one never
    // lands and arrived rises once for both.
    in_flight_ = picture_name;
    flying = true;
    flight_start_ = time();
    if (Object* p = photo.get()) {
        if (auto* image = p->get_component<UiImage>()) image->image = picture_name;
        p->set_active(true);
        fly(0);
    } else {
        land();  // nothing to fly: the badge takes the picture at once
    }
}

void GalleryBadge::step() {
    if (flying) {
        const double t = (time() - flight_start_) / kFlightSeconds;
        if (t >= 1) land();
        else fly(t);
    }
    if (sparkling) sparkle(time() - sparkle_start_);
}

// The photo on its way: from its place over the cake to the badge, eased, shrinking, with a little lift in the
// middle of the way so it reads as thrown, not slid.
void GalleryBadge::fly(double t) {
    Object* p = photo.get();
    const auto* badge = object().get_component<UiRect>();
    if (!p || !badge) return;
    auto* r = p->get_component<UiRect>();
    if (!r) return;
    // Slow at both ends: t = 0.25 gives about 0.15, t = 0.5 gives 0.5.
    const float u = static_cast<float>(0.5 - 0.5 * std::cos(kPi * t));
    r->anchor = mix(start_anchor_, badge->anchor, u);
    r->offset = mix(start_offset_, badge->offset, u);
    r->offset.y -= static_cast<float>(120 * std::sin(kPi * t));
    // Ends at 80% of the badge's width and keeps the photo's proportions: from 400 by 300 to a
    // badge 100 wide, halfway is 240 by 180. The floor of 1 avoids dividing by a zero width.
    const float width = start_size_.x + (badge->size.x * 0.8f - start_size_.x) * u;
    r->size = {width, width * start_size_.y / std::max(1.0f, start_size_.x)};
}

void GalleryBadge::land() {
    flying = false;
    ++arrived;
    if (Object* p = photo.get()) p->set_active(false);
    if (Object* pic = picture.get()) {
        if (auto* image = pic->get_component<UiImage>()) image->image = in_flight_;
        pic->set_active(true);
    }
    sparkling = true;
    sparkle_start_ = time();
    if (Object* s = sparkles.get()) s->set_active(true);
    if (AudioSource* c = chime.get()) c->play();
    engine().log().log("The kept picture reached the gallery badge");
}

// A pop of the badge and a twinkle of its sparkles, then calm.
void GalleryBadge::sparkle(double t) {
    const double u = std::min(1.0, t / kSparkleSeconds);
    // Swells to 1.3 at 0.175 s and is back to 1 by 0.35 s, where the clamp holds it.
    const float pop = static_cast<float>(1.0 + 0.3 * std::sin(kPi * std::min(1.0, t / 0.35)));
    object().set_local_scale({pop, pop, 1});
    if (Object* s = sparkles.get()) {
        const float k = static_cast<float>((0.8 + 0.3 * std::sin(2 * kPi * 3 * t)) * (1 - 0.3 * u));
        s->set_local_scale({k, k, 1});
        s->set_local_rotation({0, 0, static_cast<float>(40 * t)});
    }
    if (u >= 1) {
        sparkling = false;
        object().set_local_scale({1, 1, 1});
        if (Object* s = sparkles.get()) s->set_active(false);
    }
}

}  // namespace bakery
