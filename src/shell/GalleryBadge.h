#pragma once
// The little gallery picture in a decoration's top bar. When the camera button keeps the cake, the kept photo
// itself flies from the middle of the screen into the badge, shrinking as it goes; there it becomes the badge's
// picture, the badge pops and sparkles and a chime plays, so the child sees where the cake went. A picture, not
// a button: it takes no tap and leads nowhere (the gallery opens from the menu).
//
// Its parts are UI elements of the same canvas: `photo` (inactive while it waits; its UiImage shows the kept
// picture; where the scene lays it out is where the flight starts, and it ends on the badge), `picture` (the badge's own inside, showing the last cake kept) and `sparkles` (shown while it
// sparkles). Every part and the sound are optional.

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace bakery {

class GalleryBadge : public Behaviour {
public:
    static constexpr double kFlightSeconds = 0.9;
    static constexpr double kSparkleSeconds = 1.4;

    Ref<Object> photo;
    Ref<Object> picture;
    Ref<Object> sparkles;
    Ref<AudioSource> chime;

    int arrived = 0;      // photos that reached the badge
    bool flying = false;  // a photo on its way
    bool sparkling = false;

    void setup() override;
    void step() override;

    // Starts the flight of a kept picture (its name as the renderer shows it, "kept/cake_<n>").
    void Receive(const std::string& picture_name);

    static void describe(ClassBuilder<GalleryBadge>& c) {
        c.field("photo", &GalleryBadge::photo);
        c.field("picture", &GalleryBadge::picture);
        c.field("sparkles", &GalleryBadge::sparkles);
        c.field("chime", &GalleryBadge::chime);
        c.field("arrived", &GalleryBadge::arrived);
        c.field("flying", &GalleryBadge::flying);
        c.field("sparkling", &GalleryBadge::sparkling);
    }

private:
    void land();
    void fly(double t);
    void sparkle(double t);

    std::string in_flight_;
    double flight_start_ = 0;
    double sparkle_start_ = 0;
    Vec2 start_anchor_{0.5f, 0.5f}, start_offset_{0, 0}, start_size_{100, 100};  // the photo's place in the scene
};

}  // namespace bakery
