#include "monkey_player.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ads/ObjectRef.h"
#include "ads/Quillon_Rewarded_Canvas.h"
#include "ads/WatchRewardVideo.h"
#include "ads/WatchVideoCaller.h"
#include "platform/ads/ad_system.h"
#include "platform/ads/test_ad_screen.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/services/app_services.h"
#include "platform/services/parental_gate.h"

namespace bakery {

namespace {

// How often, per gesture, the monkey leaves the scene for a random one; and how long it stays in one scene
// at most before it does (a scene its taps cannot leave).
constexpr double kJumpChance = 1.0 / 200;
constexpr long long kLongestStayFrames = 60 * 90;
// How often a gesture that comes upon a known way back to a menu (a home button) keeps it, outside menus.
constexpr double kWayOutKept = 1.0 / 20;
// Grouped log texts are cut here, to keep the summary readable.
constexpr std::size_t kGroupedTextLength = 300;

// The text a line is grouped under: cut at kGroupedTextLength bytes (not inside a UTF-8 character), so the
// same line carrying a long value of a different length still joins one group.
std::string grouped_text(const std::string& text) {
    if (text.size() <= kGroupedTextLength) return text;
    std::size_t end = kGroupedTextLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(Engine& engine, std::uint64_t seed) : engine_(engine), seed_(seed), random_(seed) {
    log_subscription_ = engine_log().subscribe([this](const LogLine& line) {
        if (line.level == LogLevel::exception)
            ++exceptions_[grouped_text(line.text)];
        else if (line.level == LogLevel::error)
            ++errors_[grouped_text(line.text)];
    });
    // A store page or a policy the taps reach is counted, not opened: no browser starts during the run.
    if (AppServices* services = engine_.services())
        services->set_url_opener([this](const std::string& address) {
            ++opened_addresses_[grouped_text(address)];
            return true;
        });
}

MonkeyPlayer::~MonkeyPlayer() {
    engine_log().unsubscribe(log_subscription_);
    if (AppServices* services = engine_.services()) services->set_url_opener({});
}

// Ranges are taken from the raw 64-bit draws (not the library's distributions), so a seed plays the same
// with every standard library.
int MonkeyPlayer::below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

float MonkeyPlayer::between(float low, float high) {
    const double unit = static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0);
    return low + static_cast<float>(unit) * (high - low);
}

bool MonkeyPlayer::chance(double p) { return static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0) < p; }

Vec2 MonkeyPlayer::random_point() {
    // Mostly on the screen; now and then a little off it, as a finger at the edge gives. A point on a known
    // way back to a menu is mostly drawn again, as with aimed taps.
    const float w = static_cast<float>(engine_.screen_width());
    const float h = static_cast<float>(engine_.screen_height());
    Vec2 p;
    for (int attempt = 0; attempt < 8; ++attempt) {
        p = chance(0.05) ? Vec2{between(-20, w + 20), between(-20, h + 20)} : Vec2{between(0, w), between(0, h)};
        const bool on_way_out = std::any_of(way_out_rects_.begin(), way_out_rects_.end(),
                                            [p](const ScreenRect& r) { return r.contains(p); });
        if (!on_way_out || chance(kWayOutKept)) break;
    }
    return p;
}

// A menu: a scene of buttons alone, with no 2D shape that carries game code anywhere in it (active or not).
bool MonkeyPlayer::in_a_menu() const {
    bool menu = true;
    engine_.world().for_each_object([&](Object& o) {
        if (menu && o.get_component<Shape2D>() && o.get_component<Behaviour>()) menu = false;
    });
    return menu;
}

// Where the known ways back to a menu are on the screen. They are avoided only outside a menu, where there is
// something to play with (a bowl, a cake); in a menu, a way out is as good as any other button.
void MonkeyPlayer::find_ways_out() {
    way_out_rects_.clear();
    avoid_ways_out_ = !in_a_menu();
    if (!avoid_ways_out_ || ways_out_.empty()) return;
    Camera* camera = Camera::main(engine_);
    engine_.world().for_each_object([&](Object& o) {
        if (!o.active() || !ways_out_.count(o.name())) return;
        if (o.get_component<Button>()) way_out_rects_.push_back(ui_screen_rect(engine_, o));
        const Shape2D* shape = o.get_component<Shape2D>();
        if (shape && camera) {
            const Bounds2D b = shape->bounds();
            const Vec3 a = camera->world_to_screen({b.min().x, b.min().y, 0});
            const Vec3 c = camera->world_to_screen({b.max().x, b.max().y, 0});
            way_out_rects_.push_back({std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)});
        }
    });
}

Vec2 MonkeyPlayer::near(Vec2 p, float spread) { return {p.x + between(-spread, spread), p.y + between(-spread, spread)}; }

long long MonkeyPlayer::event_count() const {
    long long n = 0;
    for (const auto& [kind, count] : events_) n += count;
    return n;
}

void MonkeyPlayer::count(const std::string& kind) { ++events_[kind]; }

bool MonkeyPlayer::on_screen(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine_.screen_width()) &&
           p.y <= static_cast<float>(engine_.screen_height());
}

// What an object is among the screens tallied in met(), or "" for anything else.
std::string MonkeyPlayer::what_it_is(const Object& o) const {
    if (o.get_component<WatchVideoCaller>()) return "beater lock";
    if (o.get_component<Quillon_Rewarded_Canvas>()) return "topping lock";
    if (o.get_component<ParentalGateKey>()) return "grown-ups' check key";
    if (const Button* b = o.get_component<Button>(); b && o.get_component<TestAdControls>()) {
        for (const ClickBinding& click : b->on_click)
            if (click.operation == "Close") return "ad close button";
        return "";
    }
    const Object* caller_object = engine_.world().find("RewardedVideoCaller");
    const auto* caller = caller_object ? caller_object->get_component<WatchRewardVideo>() : nullptr;
    for (const Object* up = &o; up; up = up->parent()) {
        if (up->get_component<ObjectRef>()) return "reward popup";
        if (caller && (up == caller->videosure.get() || up == caller->novideo.get())) return "video panel";
    }
    return "";
}

void MonkeyPlayer::aimed_at(const Target& target) {
    if (!target.what.empty()) ++met_["aimed at " + target.what];
    last_aim_ = target.name;
    last_aim_witness_ = scene_witness();
}

// One of the targets at random, or none (so another kind of gesture is played): one already known to lead
// back to a menu (a home button) is kept one time in twenty it comes up where ways out are avoided, so a
// visit lasts long enough to get somewhere.
const MonkeyPlayer::Target* MonkeyPlayer::pick_target(const std::vector<Target>& targets) {
    if (targets.empty()) return nullptr;
    const Target& target = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
    if (avoid_ways_out_ && ways_out_.count(target.name) && !chance(kWayOutKept))
        return nullptr;
    return &target;
}

// The main camera's object: each scene has its own, so another one means another scene (or the same again).
Object* MonkeyPlayer::scene_witness() const {
    Camera* camera = Camera::main(engine_);
    return camera ? &camera->object() : nullptr;
}

std::vector<MonkeyPlayer::Target> MonkeyPlayer::button_targets() {
    std::vector<Target> targets;
    engine_.world().for_each_object([&](Object& o) {
        Button* button = o.active() ? o.get_component<Button>() : nullptr;
        if (!button || !button->enabled() || !button->interactable) return;
        const Vec2 centre = ui_screen_rect(engine_, o).centre();
        if (on_screen(centre)) targets.push_back({centre, what_it_is(o), o.name()});
    });
    return targets;
}

// The 2D shapes whose objects carry game code (so a press reaches something), where they show on screen.
std::vector<MonkeyPlayer::Target> MonkeyPlayer::shape_targets() {
    std::vector<Target> targets;
    Camera* camera = Camera::main(engine_);
    if (!camera) return targets;
    engine_.world().for_each_object([&](Object& o) {
        Shape2D* shape = o.active() ? o.get_component<Shape2D>() : nullptr;
        if (!shape || !shape->enabled() || !o.get_component<Behaviour>()) return;
        const Vec2 centre = shape->bounds().centre;
        const Vec3 s = camera->world_to_screen({centre.x, centre.y, 0});
        if (on_screen({s.x, s.y})) targets.push_back({{s.x, s.y}, what_it_is(o), o.name()});
    });
    return targets;
}

// The trigger shapes that show on screen: where things are dropped, stirred, cut or spread.
std::vector<MonkeyPlayer::Target> MonkeyPlayer::trigger_targets() {
    std::vector<Target> targets;
    Camera* camera = Camera::main(engine_);
    if (!camera) return targets;
    engine_.world().for_each_object([&](Object& o) {
        if (!o.active()) return;
        for (Shape2D* shape : o.get_components<Shape2D>()) {
            if (!shape->enabled() || !shape->is_trigger) continue;
            const Vec2 centre = shape->bounds().centre;
            const Vec3 s = camera->world_to_screen({centre.x, centre.y, 0});
            if (on_screen({s.x, s.y})) targets.push_back({{s.x, s.y}, "", o.name()});
        }
    });
    return targets;
}

// The screens tallied in met() that show this frame: each counts once each time it comes up. A lock that
// goes while its scene lives on (the scene's camera is the same object) was opened.
void MonkeyPlayer::look_around() {
    std::set<std::string> showing;
    std::vector<Ref<Object>> locks;
    engine_.world().for_each_object([&](Object& o) {
        if (o.destroying()) return;
        const bool beater_lock = o.get_component<WatchVideoCaller>() != nullptr;
        const bool topping_lock = o.get_component<Quillon_Rewarded_Canvas>() != nullptr;
        if (beater_lock || topping_lock) locks.emplace_back(o);
        if (!o.active()) return;
        if (beater_lock) showing.insert("beater lock");
        if (topping_lock) {
            showing.insert("topping lock");
            // Pressable as the lock has made it: its button reads pressable from the scene file until the
            // lock's first frame has run.
            const Button* b = o.get_component<Button>();
            if (b && b->interactable && in_sight_.count("topping lock")) showing.insert("topping lock ready");
        }
        if (o.get_component<ObjectRef>()) showing.insert("reward popup");
        if (const auto* caller = o.get_component<WatchRewardVideo>()) {
            if (const Object* panel = caller->videosure.get(); panel && panel->active()) showing.insert("video question");
            if (const Object* panel = caller->novideo.get(); panel && panel->active()) showing.insert("no video panel");
        }
    });
    if (AdSystem* ads = AdSystem::find(engine_); ads && ads->full_screen()) {
        showing.insert("full-screen ad (network " + ads->full_screen()->network + " " + ads->full_screen()->kind + ")");
        if (ads->close_button_shown()) showing.insert("ad close button");
    }
    if (ParentalGate* gate = ParentalGate::find(engine_)) {
        if (gate->is_open()) showing.insert("grown-ups' check");
        if (gate->is_open() && gate->answer().empty()) showing.insert("grown-ups' check resting");
        // A pass of a task the monkey did not type the answer of is one that random taps got through (the
        // input may still be taking the taps of a burst, so the typed answer can land some frames later).
        if (gate->times_answered() > gate_answers_seen_)
            met_[gate->last_task_answered() == task_typed_ ? "grown-ups' check answered" : "grown-ups' check passed by chance"] +=
                gate->times_answered() - gate_answers_seen_;
        gate_answers_seen_ = gate->times_answered();
    }
    for (const std::string& sight : showing)
        if (!in_sight_.count(sight)) ++met_[sight];
    in_sight_ = std::move(showing);

    Object* witness = scene_witness();
    if (witness && witness == scene_witness_.get()) {
        for (const Ref<Object>& lock : locks_seen_)
            if (!lock.get() || lock.get()->destroying()) ++met_["item unlocked"];
    }
    scene_witness_ = witness;
    locks_seen_ = std::move(locks);
}

// A full-screen ad: as one comes up, the viewer decides to watch it to its end (half the time) or not; one
// not watched has its close button tapped now and then once that shows (true). The rest of the time the
// taps go anywhere.
bool MonkeyPlayer::answer_ad() {
    AdSystem* ads = AdSystem::find(engine_);
    if (!ads || !ads->showing_full_screen()) return false;
    // Another ad than the last one seen: another object, or one that has shown for less time.
    const FullScreenAd* ad = ads->full_screen();
    const bool another = ad != ad_seen_ || ad->shown_for < ad_seen_for_;
    ad_seen_ = ad;
    ad_seen_for_ = ad->shown_for;
    if (another) {
        ad_watched_ = chance(0.5);
        if (ad_watched_) {
            ads->answer(AdViewer::watch);
            count("ad watched");
        }
    }
    if (ad_watched_ || !ads->close_button_shown() || !chance(0.3)) return false;
    std::optional<Target> close;
    engine_.world().for_each_object([&](Object& o) {
        if (close || !o.active() || !o.get_component<Button>()) return;
        if (what_it_is(o) == "ad close button") close = Target{ui_screen_rect(engine_, o).centre(), "ad close button", o.name()};
    });
    if (!close) return false;
    plan_tap(near(close->at, 6), below(3));
    count("ad close");
    aimed_at(*close);
    return true;
}

// The grown-ups' check: now and then the monkey types its number on the keys as a grown-up would (the
// digits still to type, when what is typed so far is right), or taps its close button.
bool MonkeyPlayer::answer_gate() {
    ParentalGate* gate = ParentalGate::find(engine_);
    if (!gate || !gate->is_open() || gate->answer().empty() || !chance(0.3)) return false;
    const std::string answer = gate->answer();
    const std::string& entered = gate->entered();
    const bool on_the_way = entered.size() < answer.size() && answer.compare(0, entered.size(), entered) == 0;
    std::vector<int> digits;
    if (on_the_way && !chance(0.2))
        for (std::size_t i = entered.size(); i < answer.size(); ++i) digits.push_back(answer[i] - '0');
    else
        digits.push_back(ParentalGateKey::kClose);
    std::map<int, Vec2> key_points;
    engine_.world().for_each_object([&](Object& o) {
        auto* key = o.active() ? o.get_component<ParentalGateKey>() : nullptr;
        if (key && o.get_component<Button>()) key_points.emplace(key->digit, ui_screen_rect(engine_, o).centre());
    });
    for (int digit : digits)
        if (!key_points.count(digit)) return false;
    for (int digit : digits) plan_tap(key_points[digit]);
    const bool typing = digits.front() != ParentalGateKey::kClose;
    if (typing) task_typed_ = gate->tasks_shown();
    count(typing ? "gate answer" : "gate close");
    return true;
}

void MonkeyPlayer::plan_tap(Vec2 at, int extra_hold_frames) {
    plan_.push_back({{{FrameInput::Kind::down, 0, at}}});
    for (int i = 0; i < extra_hold_frames; ++i) plan_.push_back({});
    plan_.push_back({{{FrameInput::Kind::up, 0, at}}});
}

void MonkeyPlayer::plan_drag(Vec2 from, Vec2 to, int frames) {
    plan_.push_back({{{FrameInput::Kind::down, 0, from}}});
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        plan_.push_back({{{FrameInput::Kind::move, 0, from + (to - from) * t}}});
    }
    plan_.push_back({{{FrameInput::Kind::up, 0, to}}});
}

// One finger goes down at `from` and moves over `legs` of the stops in turn, a few frames each, then lifts.
void MonkeyPlayer::plan_tour(Vec2 from, const std::vector<Target>& stops, int legs) {
    plan_.push_back({{{FrameInput::Kind::down, 0, from}}});
    Vec2 at = from;
    for (int leg = 0; leg < legs; ++leg) {
        const Vec2 to = near(stops[static_cast<std::size_t>(below(static_cast<int>(stops.size())))].at, 10);
        const int frames = 3 + below(15);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            plan_.push_back({{{FrameInput::Kind::move, 0, at + (to - at) * t}}});
        }
        at = to;
    }
    plan_wait(below(3));
    plan_.push_back({{{FrameInput::Kind::up, 0, at}}});
}

// Two to four fingers come down a frame or so apart, wander, and lift in a random order.
void MonkeyPlayer::plan_fingers() {
    const int fingers = 2 + below(3);
    std::vector<Vec2> at(static_cast<std::size_t>(fingers));
    for (auto& p : at) p = random_point();
    for (int f = 0; f < fingers; ++f) {
        plan_.push_back({{{FrameInput::Kind::down, f, at[static_cast<std::size_t>(f)]}}});
        if (chance(0.5)) plan_.push_back({});
    }
    const int held = 1 + below(20);
    for (int i = 0; i < held; ++i) {
        FrameInput frame;
        for (int f = 0; f < fingers; ++f) {
            auto& p = at[static_cast<std::size_t>(f)];
            p = near(p, 12);
            frame.events.push_back({FrameInput::Kind::move, f, p});
        }
        plan_.push_back(frame);
    }
    std::vector<int> order(static_cast<std::size_t>(fingers));
    for (int f = 0; f < fingers; ++f) order[static_cast<std::size_t>(f)] = f;
    for (int i = fingers - 1; i > 0; --i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(below(i + 1))]);
    FrameInput lift;
    for (int f : order) {
        lift.events.push_back({FrameInput::Kind::up, f, at[static_cast<std::size_t>(f)]});
        if (chance(0.5)) {
            plan_.push_back(lift);
            lift = {};
        }
    }
    if (!lift.events.empty()) plan_.push_back(lift);
}

// Taps as fast as the input takes them: down and up on the same frame (spread over two by the input).
void MonkeyPlayer::plan_fast_taps(Vec2 at, int taps) {
    for (int i = 0; i < taps; ++i) {
        Vec2 p = near(at, 4);
        plan_.push_back({{{FrameInput::Kind::down, 0, p}, {FrameInput::Kind::up, 0, p}}});
    }
}

void MonkeyPlayer::plan_back() {
    plan_.push_back({{{FrameInput::Kind::key_down, 0, {}}}});
    plan_.push_back({{{FrameInput::Kind::key_up, 0, {}}}});
}

void MonkeyPlayer::plan_wait(int frames) {
    for (int i = 0; i < frames; ++i) plan_.push_back({});
}

void MonkeyPlayer::jump_to_random_scene() {
    const std::vector<std::string> names = engine_.scenes().names();
    if (names.empty()) return;
    engine_.world().request_scene_load(names[static_cast<std::size_t>(below(static_cast<int>(names.size())))]);
    count("scene jump");
    plan_wait(2);
}

void MonkeyPlayer::plan_next() {
    plan_.clear();
    next_frame_ = 0;
    // A gesture after which the scene gave way to a menu found a way back to it.
    if (!last_aim_.empty() && last_aim_witness_.was_set() && !last_aim_witness_.get() && in_a_menu())
        ways_out_.insert(last_aim_);
    last_aim_.clear();
    last_aim_witness_.reset();
    find_ways_out();
    if (answer_ad() || answer_gate()) return;
    AdSystem* ads = AdSystem::find(engine_);
    ParentalGate* gate = ParentalGate::find(engine_);
    const bool covered = (ads && ads->showing_full_screen()) || (gate && gate->is_open());
    if (!covered && (frames_in_scene_ > kLongestStayFrames || chance(kJumpChance))) {
        jump_to_random_scene();
        return;
    }
    // A quiet spell now and then, so timers, tweens and bakes run their course.
    if (chance(0.05)) {
        plan_wait(10 + below(120));
        count("pause");
        return;
    }
    const int pick = below(100);
    if (pick < 30) {
        std::vector<Target> buttons = button_targets();
        if (const Target* button = pick_target(buttons)) {
            plan_tap(near(button->at, 6), below(3));
            count("button");
            aimed_at(*button);
            return;
        }
    } else if (pick < 43) {
        std::vector<Target> shapes = shape_targets();
        if (const Target* shape = pick_target(shapes)) {
            if (chance(0.5)) {
                plan_tap(near(shape->at, 6), below(4));
                count("shape tap");
            } else {
                // Drag it somewhere: onto another shape (a bowl, a tray) or a random point.
                Vec2 to = chance(0.5) ? shapes[static_cast<std::size_t>(below(static_cast<int>(shapes.size())))].at
                                      : random_point();
                plan_drag(shape->at, to, 3 + below(40));
                count("shape drag");
            }
            aimed_at(*shape);
            return;
        }
    } else if (pick < 58) {
        // A drag with a purpose: a shape that carries game code (an ingredient, a beater, the knife, a pan)
        // taken onto a trigger shape (the bowl, the mixing zones, the oven, the cut pieces, the cake's
        // pieces) or over several in turn, as stirring, cutting and spreading cream ask.
        std::vector<Target> shapes = shape_targets();
        std::vector<Target> stops = trigger_targets();
        const Target* shape = stops.empty() ? nullptr : pick_target(shapes);
        if (shape) {
            plan_tour(shape->at, stops, chance(0.5) ? 1 : 2 + below(12));
            count("shape tour");
            aimed_at(*shape);
            return;
        }
    } else if (pick < 70) {
        plan_drag(random_point(), random_point(), 2 + below(30));
        count("drag");
        return;
    } else if (pick < 78) {
        plan_fingers();
        count("fingers");
        return;
    } else if (pick < 84) {
        plan_fast_taps(chance(0.5) ? random_point() : near(random_point(), 0), 2 + below(8));
        count("fast taps");
        return;
    } else if (pick < 88) {
        plan_back();
        count("back");
        return;
    }
    plan_tap(random_point(), below(3));
    count("tap");
}

void MonkeyPlayer::feed(const FrameInput& frame) {
    Input& in = engine_.input();
    for (const auto& e : frame.events) {
        const std::size_t f = static_cast<std::size_t>(e.finger);
        switch (e.kind) {
            case FrameInput::Kind::down:
                if (e.finger == 0) {
                    in.feed_pointer_move(e.at);
                    in.feed_pointer_down(e.at);
                }
                in.feed_touch_down(e.finger, e.at);
                finger_down_[f] = true;
                break;
            case FrameInput::Kind::move:
                if (e.finger == 0) in.feed_pointer_move(e.at);
                if (finger_down_[f]) in.feed_touch_move(e.finger, e.at);
                break;
            case FrameInput::Kind::up:
                if (e.finger == 0) {
                    in.feed_pointer_move(e.at);
                    in.feed_pointer_up(e.at);
                }
                if (finger_down_[f]) in.feed_touch_up(e.finger, e.at);
                finger_down_[f] = false;
                break;
            case FrameInput::Kind::key_down: in.feed_key_down(Key::escape); break;
            case FrameInput::Kind::key_up: in.feed_key_up(Key::escape); break;
            case FrameInput::Kind::none: break;
        }
    }
}

void MonkeyPlayer::tick() {
    const std::string& scene = engine_.world().scene_name();
    if (scene != last_scene_) {
        last_scene_ = scene;
        frames_in_scene_ = 0;
    }
    ++frames_in_scene_;
    ++scenes_[scene];
    look_around();
    if (next_frame_ >= plan_.size()) plan_next();
    if (next_frame_ < plan_.size()) feed(plan_[next_frame_++]);
}

std::string MonkeyPlayer::summary() const {
    std::ostringstream out;
    long long frames = 0;
    for (const auto& [name, n] : scenes_) frames += n;
    out << "[monkey] seed " << seed_ << ": " << event_count() << " events over " << frames << " frames\n";
    out << "[monkey] events:";
    for (const auto& [kind, n] : events_) out << ' ' << kind << '=' << n;
    out << '\n';
    const std::vector<std::string> all = engine_.scenes().names();
    out << "[monkey] scenes visited: " << scenes_.size() << " of " << all.size() << ": ";
    const char* comma = "";
    for (const auto& [name, n] : scenes_) {
        out << comma << name << " (" << n << " frames)";
        comma = ", ";
    }
    out << '\n';
    std::vector<std::string> missed;
    for (const auto& name : all)
        if (!scenes_.count(name)) missed.push_back(name);
    if (!missed.empty()) {
        out << "[monkey] scenes not visited: ";
        for (std::size_t i = 0; i < missed.size(); ++i) out << (i ? ", " : "") << missed[i];
        out << '\n';
    }
    auto groups = [&out](const char* label, const std::map<std::string, long long>& lines) {
        long long total = 0;
        for (const auto& [text, n] : lines) total += n;
        out << "[monkey] " << label << " lines: " << total << " in " << lines.size() << " groups\n";
        std::vector<std::pair<std::string, long long>> sorted(lines.begin(), lines.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [text, n] : sorted) out << "[monkey]   " << n << "x [" << label << "] " << text << '\n';
    };
    out << "[monkey] web addresses opened:";
    if (opened_addresses_.empty()) out << " none";
    for (const auto& [address, n] : opened_addresses_) out << ' ' << address << " (" << n << ')';
    out << '\n';
    out << "[monkey] met: ";
    if (met_.empty()) out << "nothing";
    const char* separator = "";
    for (const auto& [what, n] : met_) {
        out << separator << what << '=' << n;
        separator = ", ";
    }
    out << '\n';
    groups("exception", exceptions_);
    groups("error", errors_);
    return out.str();
}

}  // namespace bakery
