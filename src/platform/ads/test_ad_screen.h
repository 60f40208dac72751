#pragma once
// What the test networks show, drawn as UI of the engine's own: a canvas kept across scene loads
// ("TestAds", above every game canvas) with a strip per visible banner at its position, and the
// full-screen ad: a dark backdrop that takes every touch, a framed panel with the "Test ad" label, a
// countdown, a "Learn more" button (which would leave the app) and, once allowed, a close button. Built and
// torn down by the AdSystem; nothing in it is a game object.

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace bakery {

class AdSystem;
class Engine;
class Object;
class Text;
class TestBannerView;
struct FullScreenAd;

// On the test ads' buttons: their clicks reach the AdSystem through these operations.
class TestAdControls : public Component {
public:
    void Close();
    void LearnMore();
    static void describe(ClassBuilder<TestAdControls>& c) {
        c.op("Close", &TestAdControls::Close);
        c.op("LearnMore", &TestAdControls::LearnMore);
    }
};

class TestAdScreen {
public:
    static constexpr int kCanvasOrder = 10000;

    // Makes the banner strips match the visible banners.
    void sync_banners(Engine& engine, const std::vector<std::shared_ptr<TestBannerView>>& banners);
    void open_full_screen(Engine& engine, const FullScreenAd& ad, double close_after);
    void update_full_screen(const FullScreenAd& ad, double close_after);
    void close_full_screen(Engine& engine);

private:
    Object& canvas(Engine& engine);

    Ref<Object> canvas_;
    std::vector<Ref<Object>> strips_;
    std::vector<const TestBannerView*> strip_sources_;
    Ref<Object> full_screen_;
    Ref<Text> countdown_;
    Ref<Object> close_button_;
};

}  // namespace bakery
