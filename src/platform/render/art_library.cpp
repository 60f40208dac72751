#include "platform/render/art_library.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <SDL_image.h>

#include "platform/core/content_json.h"
#include "platform/render/png_check.h"
#include "platform/render/surface_fit.h"

namespace bakery {

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The stream reads straight from `bytes` without copying, so the string must live until decoding
// ends. The sized SVG loader leaves the stream open and it is closed here, while IMG_Load_RW
// closes it itself through its second argument. Width and height count only for SVG; a PNG comes
// out at its own size.
SDL_Surface* decode(const std::string& bytes, bool svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    if (svg) {
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        return s;
    }
    return IMG_Load_RW(rw, 1);
}

// The attributes of each <svg> element in the drawing, in order, read as the rasteriser reads tags: a tag
// runs from '<' to the next '>', a name ends at a space or '=', a value is quoted.
std::vector<std::vector<std::pair<std::string_view, std::string_view>>> svg_elements(std::string_view doc) {
    std::vector<std::vector<std::pair<std::string_view, std::string_view>>> out;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    for (std::size_t open = doc.find('<'); open != std::string_view::npos; open = doc.find('<', open + 1)) {
        const std::size_t close = doc.find('>', open);
        if (close == std::string_view::npos) break;
        std::string_view tag = doc.substr(open + 1, close - open - 1);
        open = close;
        std::size_t i = 0;
        while (i < tag.size() && space(tag[i])) ++i;
        std::size_t name_end = i;
        while (name_end < tag.size() && !space(tag[name_end]) && tag[name_end] != '/') ++name_end;
        if (tag.substr(i, name_end - i) != "svg") continue;
        auto& attributes = out.emplace_back();
        for (i = name_end; i < tag.size();) {
            while (i < tag.size() && space(tag[i])) ++i;
            if (i >= tag.size() || tag[i] == '/') break;
            const std::size_t name_at = i;
            while (i < tag.size() && !space(tag[i]) && tag[i] != '=') ++i;
            const std::string_view name = tag.substr(name_at, i - name_at);
            while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
            if (i >= tag.size()) break;
            const char quote = tag[i++];
            const std::size_t value_at = i;
            while (i < tag.size() && tag[i] != quote) ++i;
            attributes.emplace_back(name, tag.substr(value_at, i - value_at));
            ++i;
        }
    }
    return out;
}

// A plain decimal number at the start of `text` (sign, digits, point, exponent), or nullopt; `rest` is what
// follows it.
std::optional<double> plain_number(std::string_view text, std::string_view& rest) {
    std::size_t i = 0, digits = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponent_at = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > exponent_at) i = j;
    }
    const double value = std::strtod(std::string(text.substr(0, i)).c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    rest = text.substr(i);
    return value;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A width or height as the rasteriser takes it: a positive number with an absolute unit (or none), in pixels
// at 96 per inch. A percentage is nullopt with `relative` set (the rasteriser then takes the view box's);
// anything else is nullopt.
std::optional<double> length_in_pixels(std::string_view text, bool& relative) {
    relative = false;
    std::string_view unit;
    const auto value = plain_number(trimmed(text), unit);
    if (!value || !(*value > 0)) return std::nullopt;
    if (unit == "%") {
        relative = true;
        return std::nullopt;
    }
    const std::pair<std::string_view, double> units[] = {{"", 1},         {"px", 1},         {"pt", 96.0 / 72},
                                                         {"pc", 96.0 / 6}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                         {"in", 96}};
    for (const auto& [name, pixels] : units)
        if (unit == name) return *value * pixels;
    return std::nullopt;
}

// A view box's width and height: four numbers apart by spaces or commas, the last two positive.
std::optional<std::pair<double, double>> view_box_size(std::string_view text) {
    double numbers[4];
    for (double& n : numbers) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ',' || text.front() == '\t' || text.front() == '\n' ||
                                 text.front() == '\r'))
            text.remove_prefix(1);
        const auto value = plain_number(text, text);
        if (!value) return std::nullopt;
        n = *value;
    }
    if (!trimmed(text).empty() || !(numbers[2] > 0) || !(numbers[3] > 0)) return std::nullopt;
    return std::pair{numbers[2], numbers[3]};
}

// The proportions of an SVG drawing, read from its <svg> element as the rasteriser takes them (its width and
// height, else its view box; a nested <svg> replaces what it declares). A drawing whose size is not plainly
// positive is refused before the rasteriser sees it: the rasteriser keeps what it parsed of a drawing whose
// size comes out as nothing, and the picture would be empty anyway.
std::optional<float> declared_aspect(std::string_view svg, std::string& why) {
    const auto elements = svg_elements(svg);
    if (elements.empty()) {
        why = "it is not an SVG drawing (no <svg> element)";
        return std::nullopt;
    }
    std::optional<std::string_view> width, height, view_box;
    for (const auto& attributes : elements)
        for (const auto& [name, value] : attributes) {
            if (name == "width") width = value;
            else if (name == "height") height = value;
            else if (name == "viewBox") view_box = value;
        }
    double sides[2] = {0, 0};
    const std::optional<std::string_view>* declared[2] = {&width, &height};
    bool all_lengths = true;
    for (int i = 0; i < 2; ++i) {
        if (!*declared[i]) {
            all_lengths = false;
            continue;
        }
        bool relative = false;
        const auto pixels = length_in_pixels(**declared[i], relative);
        if (!pixels && !relative) {
            why = std::string("its <svg> element's ") + (i == 0 ? "width" : "height") + " \"" +
                  text_for_message(std::string(**declared[i])) + "\" is not a positive length";
            return std::nullopt;
        }
        if (pixels) sides[i] = *pixels;
        else all_lengths = false;
    }
    if (!all_lengths) {
        const auto box = view_box ? view_box_size(*view_box) : std::nullopt;
        if (!box) {
            why = view_box ? "its <svg> element's viewBox \"" + text_for_message(std::string(*view_box)) +
                                 "\" is not four numbers with a positive width and height"
                           : "it declares no size (give its <svg> element a viewBox)";
            return std::nullopt;
        }
        if (sides[0] == 0) sides[0] = box->first;
        if (sides[1] == 0) sides[1] = box->second;
    }
    return static_cast<float>(sides[0] / sides[1]);
}

}  // namespace

ArtLibrary::ArtLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ArtLibrary::add_folder(const std::string& prefix, std::filesystem::path folder) {
    extra_folders_[prefix] = std::move(folder);
    // What was read (or missed) under that name so far is read again from the new place.
    for (auto it = sources_.begin(); it != sources_.end();)
        it = it->first.rfind(prefix + "/", 0) == 0 ? sources_.erase(it) : std::next(it);
    // Kept in step with sources_: a name left here after its entry is gone would be listed twice
    // once read again, and its older listing could evict the fresh entry. The slash in the test
    // keeps prefix "photo" from matching "photos/a".
    std::erase_if(from_data_folders_, [&](const std::string& held) { return held.rfind(prefix + "/", 0) == 0; });
}

void ArtLibrary::forget(std::string_view name) {
    std::string stem(name);
    if (ends_with(stem, ".svg") || ends_with(stem, ".png")) stem.resize(stem.size() - 4);
    for (const std::string& held : {stem, stem + ".svg", stem + ".png"}) sources_.erase(held);
}

bool ArtLibrary::valid_name(std::string_view name) {
    std::string_view stem = name;
    if (ends_with(stem, ".svg") || ends_with(stem, ".png")) stem.remove_suffix(4);
    if (stem.empty()) return false;
    // True at the start and after each '/', so a leading, doubled or trailing slash is refused. A
    // dot is not an accepted character, which rules out ".." too.
    bool part_empty = true;
    for (char c : stem) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (c == '/') {
            if (part_empty) return false;
            part_empty = true;
            continue;
        }
        if (!ok) return false;
        part_empty = false;
    }
    return !part_empty;
}

// The reference stays good until its entry is erased, by add_folder() or by a later load() that
// evicts it, so use it before loading another name.
const ArtLibrary::Source& ArtLibrary::load(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    const Source& loaded = read_source(name);
    // The content's pictures are a fixed set, but the pictures kept in the data folder grow with play:
    // of those only the last few read are held.
    if (const auto slash = name.find('/');
        slash != std::string::npos && extra_folders_.contains(std::string_view(name).substr(0, slash))) {
        from_data_folders_.push_back(name);
        // Goes by order of reading, not of use: a hit in sources_ returns earlier and does not
        // move the name back. The ninth name drops the first; the one just read is at the back, so
        // `loaded` stays valid.
        if (from_data_folders_.size() > kHeldFromDataFolders) {
            sources_.erase(from_data_folders_.front());
            from_data_folders_.pop_front();
        }
    }
    return loaded;
}

const ArtLibrary::Source& ArtLibrary::read_source(const std::string& name) {
    Source src;
    if (!valid_name(name)) {
        src.error = "\"" + text_for_message(name) + "\" is not a picture name (letters, digits, _ and -, parts joined by /)";
        return sources_.emplace(name, std::move(src)).first->second;
    }
    std::filesystem::path root = folder_;
    std::string rest = name;
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        if (auto extra = extra_folders_.find(std::string_view(name).substr(0, slash)); extra != extra_folders_.end()) {
            root = extra->second;
            rest = name.substr(slash + 1);
        }
    }
    std::vector<std::filesystem::path> candidates;
    if (ends_with(rest, ".svg") || ends_with(rest, ".png")) {
        candidates.push_back(root / rest);
    } else {
        candidates.push_back(root / (rest + ".svg"));
        candidates.push_back(root / (rest + ".png"));
    }
    for (const auto& file : candidates) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        src.bytes = text.str();
        src.svg = file.extension() == ".svg";
        std::string why;
        if (src.svg) {
            // The proportions, from the drawing's own declaration, without rasterising it.
            if (const auto declared = declared_aspect(src.bytes, why)) src.aspect = *declared;
        } else if (png_intact(src.bytes, why)) {
            // The size from the header, without decoding: the picture is decoded when it is drawn.
            const PngHeader header = *png_header(src.bytes);
            src.aspect = static_cast<float>(header.width) / static_cast<float>(header.height);
        }
        if (!why.empty()) {
            src.error = "cannot read picture " + file.string() + ": " + why;
            src.bytes.clear();
        }
        return sources_.emplace(name, std::move(src)).first->second;
    }
    src.error = "no picture \"" + text_for_message(name) + "\" in " + root.string() + " (looked for .svg and .png)";
    return sources_.emplace(name, std::move(src)).first->second;
}

std::optional<float> ArtLibrary::aspect(const std::string& name, std::string& error) {
    const Source& src = load(name);
    if (!src.error.empty()) {
        error = src.error;
        return std::nullopt;
    }
    return src.aspect;
}

// A name with no file behind it gives false, the default of an entry that only holds an error.
bool ArtLibrary::scalable(const std::string& name) { return load(name).svg; }

SDL_Surface* ArtLibrary::rasterise(const std::string& name, int width, int height, std::string& error) {
    const Source& src = load(name);
    if (!src.error.empty()) {
        error = src.error;
        return nullptr;
    }
    SDL_Surface* s = decode(src.bytes, src.svg, width, height);
    if (!s) {
        error = "cannot rasterise picture \"" + name + "\": " + IMG_GetError();
        return nullptr;
    }
    if (!src.svg && (s->w > largest_side_ || s->h > largest_side_)) {
        // Larger than the frame: no draw shows more of it, so it is made smaller once, here.
        s = fit_surface(s, largest_side_);
        if (!s) error = "cannot make picture \"" + name + "\" smaller: " + SDL_GetError();
    }
    return s;
}

void ArtLibrary::set_largest_side(int pixels) { largest_side_ = std::clamp(pixels, 16, kLargestPictureSide); }

}  // namespace bakery
