#pragma once
// The kept cakes: pictures of finished cakes, one PNG file each in a folder of the data folder, named
// "cake_<n>.png" with a number that only grows (kept in the stored settings and past every file there is),
// so a name is never used twice and a picture on screen is never an older one of the same name. The folder
// is the whole truth: what is there survives restarts, and a file that is not a whole PNG (cut short,
// overwritten, damaged inside, not a picture, too large, not a regular file) is left out of the list with one
// warning.
//
// Two games may keep cakes in one folder at once (a second window, a restart while the first still runs):
// each number is taken by creating its file exclusively, and a number another game took first is passed
// by. Numbers run from 1 to the largest int; at the top keeping stops with a warning and replaces nothing.
//
// The folder is reached inside the data folder without following links (see DataFolder): a folder or a
// picture that is a link is left alone with one warning, so nothing is read or removed elsewhere. Pictures
// are opened without waiting (a pipe of a kept cake's name does not block the gallery).
//
// The pictures are shown by name through the renderer, which reads "kept/<name>" from the folder.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/storage/data_folder.h"

namespace bakery {

class Object;

class CakeGallery : public EngineSystem {
public:
    static constexpr const char* kPictureFolder = "kept";    // picture names are "kept/cake_<n>"
    static constexpr const char* kNumberKey = "kept_cake_next";

    // `folder` is a folder of the data folder (its parent); the folder itself is never a link.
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
    // larger than the renderer takes (png_check.h); read from the open descriptor of a regular file.
    static bool whole_png(int fd);

    // Called with each number chosen, just before its file is created: a test stands in for another game
    // there, taking the same number first.
    void on_number_chosen(std::function<void(long long)> hook) { number_chosen_ = std::move(hook); }

private:
    void show_folder(Engine& engine);
    UniqueFd open_folder(Engine& engine, bool create, std::string& error);
    void warn_once(Engine& engine, const std::string& key, const std::string& text);

    std::filesystem::path folder_;
    DataFolder data_;
    std::string folder_name_;
    std::set<std::string> warned_;
    bool shown_ = false;
    std::function<void(long long)> number_chosen_;
};

}  // namespace bakery
