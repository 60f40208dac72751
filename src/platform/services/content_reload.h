#pragma once
// Shows an author's edits in the running game. At the start of every frame (a frame boundary, so a
// headless run on the fixed clock sees an edit on the same frame every time) it takes what the watcher saw
// change in the content folder and applies it:
//   scenes/<name>.json   the running scene reloads in place (World::reload_scene_in_place); a new file
//                        joins the catalogue; another scene's file is read when that scene next loads
//   art/<picture>        read and drawn anew (RenderSystem::reload_picture)
//   sounds/<file>.wav    read again under the same clip (AudioSystem::reload_clip)
//   animations/<clip>.json  read again, and every animator playing it takes it (AnimatorSystem)
// A broken file is one error line, and what was there before stays.

#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/file_watcher.h"

namespace bakery {

class ContentReload : public EngineSystem {
public:
    ContentReload(std::filesystem::path content, std::unique_ptr<FileWatcher> watcher);

    void before_queue(Engine& engine) override;
    // Applies what the watcher has seen so far, now (between frames).
    void apply_changes(Engine& engine);
    // Applies one changed file, named relative to the content folder.
    void apply(Engine& engine, const std::filesystem::path& file);

    const std::filesystem::path& content() const { return content_; }

private:
    void apply_scene(Engine& engine, const std::filesystem::path& file);

    std::filesystem::path content_;
    std::unique_ptr<FileWatcher> watcher_;
    double next_poll_ = 0;  // game time of the next look, for a watcher that polls
};

}  // namespace bakery
