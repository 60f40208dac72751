#pragma once
// The game's pictures: files under content/art, named in scene data without their extension ("bowl"
// is content/art/bowl.svg, "icons/home" is content/art/icons/home.svg). SVG files are rasterised at
// the size they are drawn (SDL2_image's SVG rasteriser), so they stay sharp on every screen; PNG files
// are decoded as they are, made smaller once when they are larger than the frame. A picture is fitted
// inside the box it is drawn in, keeping its proportions.
//
// Nothing is decoded to learn a picture's size: an SVG drawing's comes from its <svg> element, a PNG
// file's from its header, which is checked against the largest picture read (png_check.h) and its chunks
// against their checksums before the decoder sees them.

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

namespace bakery {

class ArtLibrary {
public:
    explicit ArtLibrary(std::filesystem::path folder);

    // Names are parts of letters, digits, '_' and '-', joined by '/', optionally ending in .svg or .png;
    // nothing else (no "..", no absolute paths) can reach a file.
    static bool valid_name(std::string_view name);

    // Width over height of a picture; nullopt (with the reason) when it cannot be read.
    std::optional<float> aspect(const std::string& name, std::string& error);
    // The picture rasterised to fit inside width × height pixels; nullptr with the reason on failure.
    // The caller owns the surface.
    SDL_Surface* rasterise(const std::string& name, int width, int height, std::string& error);
    // PNG pictures larger than this many pixels a side are made smaller to fit it when decoded (the
    // frame's larger side: no draw shows more of them).
    void set_largest_side(int pixels);
    // Whether the picture is a vector drawing (worth rasterising again at a new size).
    bool scalable(const std::string& name);

    const std::filesystem::path& folder() const { return folder_; }

    // The picture's file changed: what was read of it (under its name with or without the extension) is
    // read again when next asked for.
    void forget(std::string_view name);

    // Pictures named "<prefix>/<name>" come from folder/<name> instead (pictures the game keeps in its data
    // folder). The names stay plain names: nothing outside the folder can be reached. Those pictures grow
    // with play, so only the last few read are held; an older one is read from its file again.
    void add_folder(const std::string& prefix, std::filesystem::path folder);

private:
    struct Source {
        std::string bytes;
        bool svg = false;
        float aspect = 1;
        std::string error;  // why it cannot be used, or empty
    };
    const Source& load(const std::string& name);
    const Source& read_source(const std::string& name);

    // How many pictures from the extra folders are held at once (see load()).
    static constexpr std::size_t kHeldFromDataFolders = 8;

    std::filesystem::path folder_;
    int largest_side_ = 4096;
    std::map<std::string, std::filesystem::path, std::less<>> extra_folders_;  // by prefix
    std::map<std::string, Source, std::less<>> sources_;
    std::deque<std::string> from_data_folders_;  // the held names from extra folders, oldest first
};

}  // namespace bakery
