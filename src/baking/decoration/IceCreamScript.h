#pragma once
// Hides colour-specific pictures of the ice-cream decoration: each operation makes every entry of its
// own colour's list inactive and leaves the other lists alone. Buttons and animations call them.

#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class IceCreamScript : public Behaviour {
public:
    std::vector<Ref<Object>> ImageOffBrown, ImageOffGreen, ImageOffPink, ImageOffPurple, ImageOffRed, ImageOffYellow;

    void ImageOffBrownFunc() { hide(ImageOffBrown, "ImageOffBrown"); }
    void ImageOffGreenFunc() { hide(ImageOffGreen, "ImageOffGreen"); }
    void ImageOffPinkFunc() { hide(ImageOffPink, "ImageOffPink"); }
    void ImageOffPurpleFunc() { hide(ImageOffPurple, "ImageOffPurple"); }
    void ImageOffRedFunc() { hide(ImageOffRed, "ImageOffRed"); }
    void ImageOffYellowFunc() { hide(ImageOffYellow, "ImageOffYellow"); }

    static void describe(ClassBuilder<IceCreamScript>& c);

private:
    static void hide(const std::vector<Ref<Object>>& entries, const char* list);
};

}  // namespace bakery
