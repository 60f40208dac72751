/*
 * Builds the test ads out of ordinary UI objects and keeps them in step with the AdSystem.
 * sync_banners redraws the strips when the set of visible banners changes; open_full_screen builds
 * the panel once, and update_full_screen then refreshes its countdown and close button. Both kinds
 * hang under one canvas, made when first needed. The world owns the objects and this class keeps
 * only Refs, so each is tested before use. Clicks travel back through TestAdControls.
 */
#include "platform/ads/test_ad_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_system.h"
#include "platform/ads/test_ad_network_a.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"

namespace bakery {

BAKERY_CLASS(TestAdControls)

void TestAdControls::Close() { AdSystem::of(engine()).close_pressed(); }

// Banner strips and the full-screen ad's button both end here, and the call does not say which of
// them was tapped.
void TestAdControls::LearnMore() {
    AdSystem::of(engine()).ad_tapped({});
}

namespace {

constexpr Color kFrame{0.13f, 0.59f, 0.95f, 1};     // a plain blue frame: never the look of a game piece
constexpr Color kPanel{1, 1, 1, 1};
constexpr Color kLabel{0.1f, 0.1f, 0.1f, 1};

// Anchor and pivot are fractions counted from the top left, so y is 0 at the top edge and 1 at the
// bottom, and a positive y offset moves down. TestAdLabel with offset 40 starts 40 units below the
// panel's top; TestAdLearnMore with -50 ends 50 above its bottom.
Object& element(World& world, Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    Object& o = world.create_object(name, &parent);
    auto& r = o.add_component<UiRect>();
    r.anchor = anchor;
    r.pivot = pivot;
    r.offset = offset;
    r.size = size;
    return o;
}

UiImage& image(Object& o, Color color, std::string shape = "rounded_rect") {
    auto& i = o.add_component<UiImage>();
    i.color = color;
    i.shape = std::move(shape);
    return i;
}

Text& text(Object& o, const std::string& t, float size, Color color) {
    auto& x = o.add_component<Text>();
    x.text = t;
    x.font_size = size;
    x.color = color;
    return x;
}

// The operation must be a name registered in TestAdControls::describe, and the component has to
// sit on the same object, since the click refers to that object. An empty name gives a button
// without a click action.
void button(Object& o, const std::string& operation) {
    o.add_component<TestAdControls>();
    auto& b = o.add_component<Button>();
    if (!operation.empty()) b.on_click.push_back({Ref<Object>(o), operation, {}});
}

// Where network A puts a banner, as an anchor (and pivot) of the screen.
Vec2 banner_anchor(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 0};
        case AdPosition::Bottom: return {0.5f, 1};
        case AdPosition::TopLeft: return {0, 0};
        case AdPosition::TopRight: return {1, 0};
        case AdPosition::BottomLeft: return {0, 1};
        case AdPosition::BottomRight: return {1, 1};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

// Rounds up, so 0 appears only when the time is over: 6 seconds with 2.5 shown leaves 3.5 and
// reads 4. The 1e-9 keeps rounding noise such as 3.0000000001 from reading 4, and the max holds an
// overrun at 0.
int seconds_left(double total, double shown) { return static_cast<int>(std::ceil(std::max(0.0, total - shown) - 1e-9)); }

}  // namespace

Object& TestAdScreen::canvas(Engine& engine) {
    if (Object* c = canvas_.get(); c && !c->destroying()) return *c;
    World& world = engine.world();
    Object& c = world.create_object("TestAds");
    c.add_component<Canvas>().order = kCanvasOrder;
    c.add_component<CanvasScaler>();
    world.keep_across_loads(c);
    canvas_ = &c;
    // The strips were children of the previous canvas. Emptying both lists makes the next
    // sync_banners find a difference and draw the visible banners again.
    strips_.clear();
    strip_sources_.clear();
    return c;
}

void TestAdScreen::sync_banners(Engine& engine, const std::vector<std::shared_ptr<TestBannerView>>& banners) {
    std::vector<const TestBannerView*> visible;
    for (const auto& b : banners)
        if (b->visible()) visible.push_back(b.get());
    // The remembered sources are bare pointers, compared here and never followed. A lost canvas or
    // a strip that has gone also forces a redraw, even with the same banners.
    bool same = visible == strip_sources_ && canvas_ && !canvas_->destroying();
    for (const auto& s : strips_) same = same && s;
    if (same) return;
    World& world = engine.world();
    for (const auto& s : strips_)
        if (Object* o = s.get()) world.destroy_now(*o);
    strips_.clear();
    strip_sources_.clear();
    // Leaving here means no canvas is created just to hold nothing.
    if (visible.empty()) return;
    Object& c = canvas(engine);
    const float scale = canvas_scale(engine, c);
    for (const TestBannerView* b : visible) {
        Vec2 a = banner_anchor(b->position);
        Vec2 size = b->size == BannerSize::smart ? Vec2{1920, 100} : Vec2{640, 100};
        Vec2 pivot = a;
        if (a.y == 1 && engine.bottom_band() > 0) {
            // A bottom banner hangs below the game's view and fills the band kept for it.
            pivot.y = 0;
            // The band is in window pixels and the strip in canvas units: a band of 60 pixels at
            // scale 0.5 needs a height of 120. The max avoids dividing by zero.
            size.y = static_cast<float>(engine.bottom_band()) / std::max(scale, 1e-3f);
            if (b->size == BannerSize::smart) size.x = static_cast<float>(engine.window_width()) / std::max(scale, 1e-3f);
        }
        Object& strip = element(world, c, "TestAdBanner", a, pivot, {0, 0}, size);
        image(strip, kFrame).outline_width = 0;
        button(strip, "LearnMore");
        Object& inner = element(world, strip, "TestAdBannerPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {size.x - 12, size.y - 12});
        image(inner, kPanel);
        Object& label = element(world, strip, "TestAdBannerLabel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {size.x - 40, size.y - 20});
        // A low strip shrinks its text: height 100 gives 44, height 60 gives 30.
        text(label, "Test ad", std::min(44.0f, size.y * 0.5f), kLabel);
        strips_.push_back(&strip);
        strip_sources_.push_back(b);
    }
}

void TestAdScreen::open_full_screen(Engine& engine, const FullScreenAd& ad, double close_after) {
    // Any earlier ad goes first, because the Refs below can follow only one screen.
    close_full_screen(engine);
    World& world = engine.world();
    Object& c = canvas(engine);
    Object& screen = element(world, c, "TestAdFullScreen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    image(screen, {0, 0, 0, 0.85f}, "rectangle");
    button(screen, "");  // takes every touch: nothing of the game beneath can be reached
    Object& frame = element(world, screen, "TestAdFrame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 820});
    image(frame, kFrame);
    Object& panel = element(world, frame, "TestAdPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1370, 790});
    image(panel, kPanel);
    Object& label = element(world, panel, "TestAdLabel", {0.5f, 0}, {0.5f, 0}, {0, 40}, {1000, 140});
    text(label, "Test ad", 110, kLabel);
    Object& kind = element(world, panel, "TestAdKind", {0.5f, 0}, {0.5f, 0}, {0, 190}, {1000, 80});
    text(kind, std::string("network ") + ad.network + ": " + ad.kind, 48, kLabel);
    Object& count = element(world, panel, "TestAdCountdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {400, 200});
    countdown_ = &text(count, "", 150, kFrame);
    Object& more = element(world, panel, "TestAdLearnMore", {0.5f, 1}, {0.5f, 1}, {0, -50}, {520, 130});
    image(more, kFrame);
    button(more, "LearnMore");
    Object& more_text = element(world, more, "TestAdLearnMoreText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 110});
    text(more_text, "Learn more", 56, {1, 1, 1, 1});
    // Centred 10 units inside the frame's top right corner, so the 140-unit button sticks out 60
    // beyond both edges.
    Object& close = element(world, frame, "TestAdClose", {1, 0}, {0.5f, 0.5f}, {-10, 10}, {140, 140});
    image(close, {0.2f, 0.2f, 0.2f, 1}, "circle");
    button(close, "Close");
    Object& x = element(world, close, "TestAdCloseMark", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    text(x, "X", 90, {1, 1, 1, 1});
    close.set_active(false);
    full_screen_ = &screen;
    close_button_ = &close;
    // Fills the empty countdown at once, and with close_after 0 also shows the close button
    // straight away.
    update_full_screen(ad, close_after);
}

void TestAdScreen::update_full_screen(const FullScreenAd& ad, double close_after) {
    if (Text* t = countdown_.get()) t->text = std::to_string(seconds_left(ad.length, ad.shown_for));
    // The button is only ever switched on here; the tolerance lets a shown time that adds up to a
    // hair under close_after still count.
    if (Object* c = close_button_.get(); c && !c->active_self() && ad.shown_for + 1e-9 >= close_after) c->set_active(true);
}

// Does nothing to the world when no ad is open, so open_full_screen can call it unconditionally.
void TestAdScreen::close_full_screen(Engine& engine) {
    if (Object* s = full_screen_.get(); s && !s->destroying()) engine.world().destroy_now(*s);
    full_screen_.reset();
    countdown_.reset();
    close_button_.reset();
}

}  // namespace bakery
