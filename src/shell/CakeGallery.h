#pragma once
// The kept cakes: pictures of finished cakes, one PNG file each in a folder of the data folder, named
// "cake_<n>.png" with a number that only grows (kept in the stored settings), so a name is never used
// twice and a picture on screen is never an older one of the same name. The folder is the whole truth:
// what is there survives restarts, and a file that is not a whole PNG (cut short, overwritten, damaged
// inside, not a picture, too large) is left out of the list with one warning.
//
// The pictures are shown by name through the renderer, which reads "kept/<name>" from the folder.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace bakery {

class Object;

class CakeGallery : public EngineSystem {
public:
    static constexpr const char* kPictureFolder = "kept";    // picture names are "kept/cake_<n>"
    static constexpr const char* kNumberKey = "kept_cake_next";

    explicit CakeGallery(std::filesystem::path folder);
    static CakeGallery* find(const Engine& engine) { return engine.system<CakeGallery>(); }

    const std::filesystem::path& folder() const { return folder_; }

    // Draws the world objects under `cake` (nothing else: no buttons, no UI) and keeps the picture.
    // Returns the new picture's name ("cake_<n>"), or empty with the reason in `error`.
    std::string keep(Engine& engine, const Object& cake, std::string& error);

    // The whole pictures, oldest first. Each damaged file is warned about once.
    std::vector<std::string> pictures(Engine& engine);

    // Removes a kept picture by name; false when there is no such picture.
    bool remove(Engine& engine, const std::string& name);

    // The picture name the renderer shows for a kept cake.
    static std::string picture_name(const std::string& name) { return std::string(kPictureFolder) + "/" + name; }

    // Lets the renderer read kept pictures by name (at every scene load, and before the first use).
    void scene_loaded(Engine& engine) override;

    // A whole PNG file the renderer reads: every chunk there with its checksum right, and a picture no
    // larger than the renderer takes (png_check.h).
    static bool whole_png(const std::filesystem::path& file);

private:
    void show_folder(Engine& engine);
    static int number_of(const std::string& name);  // cake_<n> -> n; -1 for other names

    std::filesystem::path folder_;
    std::set<std::string> warned_;
    bool shown_ = false;
};

}  // namespace bakery
