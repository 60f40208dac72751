// Rules of drawing that the scene data can say, checked on the real scenes of content/scenes as they are
// loaded (every object, active or not, at its authored place, since what is inactive now shows later):
//   - the cream coat of the decorated cake lies inside the cake's outline;
//   - a tool is drawn behind the thing it pours into (the bowl behind the pan it tips over);
//   - nothing stands on the kitchen window or a wall shelf but their own parts, wherever the camera stands.
// A picture's outline here is the box of its opaque pixels (the art keeps its proportions inside the
// sprite's size), so a transparent margin in a picture counts for nothing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "effects/TweenMoveHelper.h"
#include "platform/core/engine.h"
#include "platform/render/art_library.h"
#include "platform/render/camera.h"
#include "platform/render/picture_painter.h"
#include "platform/render/sprite.h"

namespace bakery::testing {
namespace {

struct Rect {
    float left, bottom, right, top;
    bool overlaps(const Rect& o, float by) const {
        return std::min(right, o.right) - std::max(left, o.left) > by && std::min(top, o.top) - std::max(bottom, o.bottom) > by;
    }
};

std::string fmt(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f..%.2f, %.2f..%.2f)", r.left, r.right, r.bottom, r.top);
    return text;
}

// The opaque part of a picture, as fractions of its width and height from its top-left corner.
struct Opaque {
    float left = 0, top = 0, right = 1, bottom = 1;
};

class SceneDrawing : public ::testing::Test {
protected:
    ArtLibrary art{std::filesystem::path(BAKERY_CONTENT_DIR) / "art"};
    std::map<std::string, Opaque> opaque_;

    std::unique_ptr<Engine> load(const std::string& scene) {
        EngineConfig config;
        config.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes";
        auto engine = std::make_unique<Engine>(config);
        EXPECT_TRUE(engine->start(scene)) << scene;
        return engine;
    }

    Opaque opaque(const std::string& image) {
        if (auto it = opaque_.find(image); it != opaque_.end()) return it->second;
        std::string error;
        const float aspect = art.aspect(image, error).value_or(1.0f);
        const int w = 400, h = std::max(1, static_cast<int>(400 / aspect));
        Opaque o;
        if (SDL_Surface* s = art.rasterise(image, w, h, error)) {
            int l = s->w, t = s->h, r = -1, b = -1;
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    Uint32 pixel = 0;
                    std::memcpy(&pixel, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                                s->format->BytesPerPixel);
                    Uint8 cr, cg, cb, ca;
                    SDL_GetRGBA(pixel, s->format, &cr, &cg, &cb, &ca);
                    if (ca < 128) continue;
                    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
                }
            SDL_UnlockSurface(s);
            if (r >= l && b >= t)
                o = {static_cast<float>(l) / s->w, static_cast<float>(t) / s->h, static_cast<float>(r + 1) / s->w,
                     static_cast<float>(b + 1) / s->h};
            SDL_FreeSurface(s);
        } else {
            ADD_FAILURE() << image << ": " << error;
        }
        return opaque_[image] = o;
    }

    // Where a sprite's picture is drawn in the world (its object unturned, as every checked one is).
    Rect outline(const Sprite& sprite) {
        const Object& o = sprite.object();
        Vec2 size = sprite.size;
        Opaque part;
        if (!sprite.image.empty()) {
            std::string error;
            size = fit_inside(art.aspect(sprite.image, error).value_or(1.0f), sprite.size);
            part = opaque(sprite.image);
        }
        const Vec3 scale = o.lossy_scale(), at = o.position();
        const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
        float left = part.left, right = part.right;
        if (scale.x < 0) left = 1 - part.right, right = 1 - part.left;  // mirrored
        return {at.x - w / 2 + left * w, at.y + h / 2 - part.bottom * h, at.x - w / 2 + right * w, at.y + h / 2 - part.top * h};
    }
};

// Depth first over an object and its descendants; `f` returns false to leave a branch out.
template <class F>
void visit(Object& o, F&& f) {
    if (!f(o)) return;
    for (Object* c : o.children()) visit(*c, f);
}

Object* at_path(Engine& engine, const std::string& path) {
    Object* found = nullptr;
    engine.world().for_each_object([&](Object& o) {
        if (!found && o.path() == path) found = &o;
    });
    if (!found) ADD_FAILURE() << "no object " << path;
    return found;
}

// The cream coat and the layers it coats; the coat may stand out of the layers by its own thickness.
struct Coat {
    const char* scene;
    std::vector<std::string> coats;
    std::vector<std::string> layers;
};
constexpr float kCoatThickness = 0.15f;

TEST_F(SceneDrawing, TheCreamCoatLiesInsideTheCakesOutline) {
    const Coat cases[] = {
        {"Decoration",
         {"CakeForPicture/CakeLayers/OutsideCreamChocolate", "CakeForPicture/CakeLayers/OutsideCreamOriginal"},
         {"CakeForPicture/CakeLayers/CakeBottomLayer/BottomPlain", "CakeForPicture/CakeLayers/CakeTopLayer/TopPlain"}},
    };
    for (const Coat& c : cases) {
        SCOPED_TRACE(c.scene);
        auto engine = load(c.scene);
        Rect cake{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& path : c.layers)
            if (Object* o = at_path(*engine, path)) {
                Rect p = outline(*o->get_component<Sprite>());
                cake = {std::min(cake.left, p.left), std::min(cake.bottom, p.bottom), std::max(cake.right, p.right),
                        std::max(cake.top, p.top)};
            }
        for (const auto& path : c.coats) {
            Object* o = at_path(*engine, path);
            if (!o) continue;
            Rect coat = outline(*o->get_component<Sprite>());
            EXPECT_TRUE(coat.left >= cake.left - kCoatThickness && coat.right <= cake.right + kCoatThickness &&
                        coat.bottom >= cake.bottom - kCoatThickness && coat.top <= cake.top + kCoatThickness)
                << path << " " << fmt(coat) << " is not inside the cake " << fmt(cake) << " and a coat of "
                << kCoatThickness;
        }
    }
}

// A tool, the thing it pours into, and what of the tool is the poured batter itself (drawn over both).
struct Pour {
    const char* scene;
    const char* tool;
    const char* into;
    std::vector<std::string> poured;
};

int order_range(Object& root, const std::vector<std::string>& leave_out, bool highest) {
    int found = highest ? INT_MIN : INT_MAX;
    visit(root, [&](Object& o) {
        if (std::find(leave_out.begin(), leave_out.end(), o.name()) != leave_out.end()) return false;
        if (auto* s = o.get_component<Sprite>()) found = highest ? std::max(found, s->order) : std::min(found, s->order);
        return true;
    });
    return found;
}

TEST_F(SceneDrawing, AToolIsDrawnBehindTheThingItPoursInto) {
    const Pour cases[] = {
        {"Chocolate Cake", "Chocolate/Bowl", "Chocolate/PanCome", {}},
        {"PinkCake", "Chocolate/Bowl", "Chocolate/PanCome", {}},
        {"IceCreamCake", "Chocolate/Bowl", "Chocolate/PanCome", {}},
        {"CupCake", "Chocolate/Bowl", "Chocolate/PanCome", {"PourStream"}},
    };
    for (const Pour& p : cases) {
        SCOPED_TRACE(p.scene);
        auto engine = load(p.scene);
        Object* tool = at_path(*engine, p.tool);
        Object* into = at_path(*engine, p.into);
        if (!tool || !into) continue;
        const int tool_front = order_range(*tool, p.poured, true), into_back = order_range(*into, {}, false);
        EXPECT_LT(tool_front, into_back) << p.tool << " reaches sorting order " << tool_front << ", in front of "
                                         << p.into << " from order " << into_back;
    }
}

// The kitchen's window and wall shelves: pictures on the wall under the camera, which move with it.
bool is_wall_fitting(const Object& o) { return o.name() == "KitchenWindow" || o.name().starts_with("KitchenShelf"); }

// Two outlines that share less than this in either direction only touch (a thing stood on a sill).
constexpr float kTouch = 0.05f;

TEST_F(SceneDrawing, NothingStandsOnTheWindowOrAWallShelfButTheirOwnParts) {
    std::vector<std::string> names;
    {
        Engine probe(EngineConfig{.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes"});
        names = probe.scenes().names();
    }
    int fittings = 0;
    for (const std::string& scene : names) {
        SCOPED_TRACE(scene);
        auto engine = load(scene);
        std::vector<Object*> wall;
        Object* rig = nullptr;
        engine->world().for_each_object([&](Object& o) {
            if (is_wall_fitting(o) && o.get_component<Sprite>()) wall.push_back(&o);
            if (o.name() == "CameraRig" && !o.parent()) rig = &o;
        });
        if (wall.empty()) continue;
        fittings += static_cast<int>(wall.size());
        // Where the camera stands: its authored place and, on a rig that moves it, where the rig goes.
        std::vector<Vec3> stations{rig ? rig->position() : Vec3{}};
        if (rig)
            if (auto* move = rig->get_component<TweenMoveHelper>()) stations.push_back(move->EndPoint);
        for (Vec3 station : stations) {
            if (rig) rig->set_position(station);
            for (Object* fitting : wall) {
                const Rect f = outline(*fitting->get_component<Sprite>());
                engine->world().for_each_object([&](Object& o) {
                    auto* s = o.get_component<Sprite>();
                    if (!s || o.get_component<Camera>()) return;
                    for (const Object* up = &o; up; up = up->parent())
                        if (up == fitting || up->get_component<Camera>()) return;  // its own part, or the backdrop
                    const Rect r = outline(*s);
                    if (r.overlaps(f, kTouch))
                        ADD_FAILURE() << o.path() << " " << fmt(r) << " is drawn on " << fitting->name() << " " << fmt(f)
                                      << " with the camera at x " << station.x;
                });
            }
        }
    }
    EXPECT_GT(fittings, 0) << "the check found a window or a shelf to check";
}

}  // namespace
}  // namespace bakery::testing
