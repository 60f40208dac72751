#pragma once
// Checks a scene's pictures as soon as it is loaded: every sprite, mask and UI image names a shape the
// painter knows or a picture that is in the art folder. Each problem is one warning naming the scene and
// the object, at load, rather than only when (and if) the object is first drawn. The painter still draws
// what it can (an unknown shape as a rectangle, a missing picture not at all).

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/core/engine.h"

namespace bakery {

class ArtLibrary;

class SceneArtCheck : public EngineSystem {
public:
    explicit SceneArtCheck(std::filesystem::path art_folder);
    // Shares the renderer's pictures, so that each is read once.
    explicit SceneArtCheck(std::shared_ptr<ArtLibrary> art);
    ~SceneArtCheck() override;
    void scene_loaded(Engine& engine) override;

private:
    void warn(Engine& engine, const std::string& text);

    std::shared_ptr<ArtLibrary> art_;
    std::set<std::string> warned_;  // each problem once per run, however often its scene loads
};

}  // namespace bakery
