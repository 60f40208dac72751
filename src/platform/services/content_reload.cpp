/*
 * Turns each path the watcher reports into a reload of the matching kind. The path's first folder
 * and its extension pick the branch, and a file that fits none is ignored. Pictures, sounds and
 * clips go to their own systems, while scenes go through the catalogue first. Every change passes
 * through apply, whether it comes from the frame hook or a direct call.
 */
#include "platform/services/content_reload.h"

#include "platform/anim/animator_system.h"
#include "platform/anim/clip_library.h"
#include "platform/audio/audio_system.h"
#include "platform/core/content_json.h"
#include "platform/render/render_system.h"

namespace bakery {

namespace {

// The file's path below its first folder, without the extension ("art/icons/home.svg": "icons/home").
std::string name_below(const std::filesystem::path& file) {
    std::filesystem::path rest;
    // Starts past the first folder, so the path must not be empty; apply returns early on an empty
    // one.
    for (auto it = std::next(file.begin()); it != file.end(); ++it) rest /= *it;
    return rest.replace_extension().generic_string();
}

}  // namespace

ContentReload::ContentReload(std::filesystem::path content, std::unique_ptr<FileWatcher> watcher)
    : content_(std::move(content)), watcher_(std::move(watcher)) {}

void ContentReload::before_queue(Engine& engine) {
    if (watcher_->polls()) {
        // A look reads every file's time: once a second of game time is enough for an author's edit.
        if (engine.clock().time() < next_poll_) return;
        // Counted from this look, and since it starts at 0 the first frame looks at once. Calling
        // apply_changes directly skips this wait.
        next_poll_ = engine.clock().time() + 1.0;
    }
    apply_changes(engine);
}

void ContentReload::apply_changes(Engine& engine) {
    for (const std::filesystem::path& file : watcher_->changes()) apply(engine, file);
}

void ContentReload::apply(Engine& engine, const std::filesystem::path& file) {
    if (file.begin() == file.end()) return;
    const std::string folder = file.begin()->string();
    const std::string ext = file.extension().string();
    Log& log = engine.log();
    if ((folder == "scenes" || folder == "developer") && ext == ".json") {
        apply_scene(engine, file);
    } else if (folder == "art" && (ext == ".svg" || ext == ".png")) {
        if (auto* render = engine.system<RenderSystem>()) {
            render->reload_picture(name_below(file));
            log.log("reloaded picture \"" + name_below(file) + "\"");
        }
    } else if (folder == "sounds" && ext == ".wav") {
        if (auto* audio = engine.system<AudioSystem>()) {
            std::string error;
            if (audio->reload_clip(file.filename().string(), error))
                log.log("reloaded sound \"" + file.filename().string() + "\"");
            else
                log.error("cannot reload sound \"" + file.filename().string() + "\": " + error);
        }
    } else if (folder == "animations" && ext == ".json") {
        const std::string name = name_below(file);
        try {
            // A reload that gives no clip changes nothing and logs nothing; one that throws ends
            // in the error line below.
            if (auto clip = ClipLibrary::global().reload(name)) {
                if (auto* animators = engine.system<AnimatorSystem>()) animators->replace_clip(clip);
                log.log("reloaded clip \"" + name + "\"");
            }
        } catch (const std::exception& e) {
            log.error("cannot reload clip \"" + text_for_message(name) + "\": " + e.what());
        }
    }
}

void ContentReload::apply_scene(Engine& engine, const std::filesystem::path& file) {
    const std::filesystem::path full = content_ / file;
    const std::string name = file.stem().string();
    SceneCatalogue& scenes = engine.scenes();
    const auto known = scenes.file_of(name);
    if (!known) {
        // A new scene file (the folders the catalogue was made from only).
        if (!scenes.contains(name) && file.begin()->string() == "scenes") scenes.add(name, full);
        return;
    }
    std::error_code ec;
    // Two files can share a stem: with scenes/home.json in the catalogue, an edit to
    // developer/home.json must not reload "home". If the paths cannot be compared, equivalent
    // returns false and the scene is left alone.
    if (name != engine.world().scene_name() || !std::filesystem::equivalent(*known, full, ec)) return;
    engine.world().reload_scene_in_place();
}

}  // namespace bakery
