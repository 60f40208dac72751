/*
 * Builds one JSON snapshot of the engine, made afresh on each call with nothing kept between
 * calls. dump_state writes the scene and clock values, then walks the world's objects, handing
 * their components to dump_component, and ends with the settings, the class-wide fields and the
 * optional systems. Sections for audio, services, ads and the parental gate appear only when the
 * engine has them, so a reader must test for those keys first.
 */
#include "state_dump.h"

#include "platform/ads/ad_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/screen_bounds.h"
#include "platform/services/app_services.h"
#include "platform/services/parental_gate.h"
#include "platform/storage/settings.h"

namespace bakery {

namespace {
nlohmann::json vec(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
// The last two numbers are a size, not a far corner: [10, 20, 100, 50] reaches x = 110 and y = 70.
nlohmann::json rect(const ScreenRect& r) { return nlohmann::json::array({r.x, r.y, r.w, r.h}); }
}  // namespace

nlohmann::json dump_component(const Component& c) {
    nlohmann::json out{{"type", c.type_name()}, {"enabled", c.enabled()}};
    nlohmann::json fields = nlohmann::json::object();
    // Fields are keyed by name, so if two shared one, the later would replace the earlier.
    for (const auto& f : c.class_info().fields) fields[f.name] = f.write(c);
    out["fields"] = std::move(fields);
    // Runs last, with the common keys already in place: a component that writes "type", "enabled"
    // or "fields" here replaces what stands above.
    c.dump_state(out);
    return out;
}

nlohmann::json dump_state(const Engine& engine) {
    const World& world = engine.world();
    nlohmann::json out;
    out["scene"] = world.scene_name();
    out["time"] = engine.clock().time();
    out["frame"] = engine.clock().frame();
    out["frames_run"] = engine.frames_run();  // with those under a full-screen ad, where the game clock stops
    // The window in the pixels of every screen_rect and screen_bounds below (on a page: the canvas as the page
    // lays it out, which at a device pixel ratio above 1 draws more pixels than these).
    out["window"] = {{"width", engine.window_width()}, {"height", engine.window_height()}};
    // An array keeps the world's order and gives objects with equal paths an entry each; with no
    // objects it is written as [].
    auto objects = nlohmann::json::array();
    for (Object* o : world.objects()) {
        nlohmann::json obj{{"path", o->path()},
                           {"name", o->name()},
                           {"tag", o->tag()},
                           {"layer", o->layer()},
                           {"active_self", o->active_self()},
                           {"active", o->active()},
                           {"kept", o->kept()},
                           {"position", vec(o->position())},
                           {"local_position", vec(o->local_position())},
                           {"rotation", vec(o->rotation())},
                           {"scale", vec(o->local_scale())}};
        // Where it shows in the window, so tests aim and check by what the screen shows.
        if (auto r = ui_element_rect(engine, *o)) obj["screen_rect"] = rect(*r);
        // Either rect is left out, not written as null, when the object has none.
        if (auto b = screen_bounds(engine, *o)) obj["screen_bounds"] = rect(*b);
        // Components being destroyed are skipped, while disabled ones stay, with "enabled" false.
        auto comps = nlohmann::json::array();
        for (const auto& c : o->components())
            if (!c->destroying()) comps.push_back(dump_component(*c));
        obj["components"] = std::move(comps);
        objects.push_back(std::move(obj));
    }
    out["objects"] = std::move(objects);
    // Starts as an object so that an engine without settings gives {} and not null.
    nlohmann::json settings = nlohmann::json::object();
    if (const Settings* s = engine.settings())
        for (const auto& item : s->all()) {
            const std::string& key = item.first;
            // The visit keeps each value's own JSON type; a type added to the variant must convert
            // to JSON or this won't compile.
            std::visit([&](const auto& v) { settings[key] = v; }, item.second);
        }
    out["settings"] = std::move(settings);
    // Read from the global registry, not from the engine passed in.
    out["class_fields"] = ClassRegistry::global().dump_class_fields();
    if (const AudioSystem* audio = engine.system<AudioSystem>()) {
        out["audio"] = {{"listener_volume", audio->listener_volume()},
                        {"driver", audio->device().driver_name()},
                        {"live_voices", audio->device().live_voice_count()}};
    }
    if (const AppServices* services = engine.services()) {
        out["services"] = {{"screen_kept_awake", services->screen_kept_awake()},
                           {"opened_urls", services->opened_urls()},
                           {"quit_requested", services->quit_requested()}};
    }
    if (const AdSystem* ads = AdSystem::find(engine)) out["ads"] = ads->dump();
    if (const ParentalGate* gate = ParentalGate::find(engine))
        out["parental_gate"] = {{"enabled", gate->enabled()},
                                {"open", gate->is_open()},
                                {"task", gate->task()},
                                {"number", gate->number()},
                                {"entered", gate->entered()},
                                {"tasks", gate->tasks_shown()},
                                {"answered", gate->times_answered()},
                                {"wrong_answers_in_a_row", gate->wrong_answers_in_a_row()},
                                {"rest_seconds", gate->rest_seconds_left(engine)}};
    return out;
}

}  // namespace bakery
