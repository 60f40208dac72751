#include "platform/render/art_library.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <SDL_image.h>

#include "platform/core/content_json.h"

namespace bakery {

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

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

// The value of attribute `name` in the tag `tag`, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (!starts || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(i + 1, end - i - 1);
    }
    return {};
}

// Plain numbers only (no unit but "px"); nullopt for anything else.
std::optional<std::vector<float>> numbers(std::string_view text, std::size_t count) {
    std::vector<float> out;
    std::string buffer(text);
    const char* p = buffer.c_str();
    while (*p) {
        while (*p == ' ' || *p == ',') ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) return std::nullopt;
        p = end;
        if (p[0] == 'p' && p[1] == 'x') p += 2;
        out.push_back(v);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// The proportions an SVG drawing declares on its root element, as the rasteriser takes them: its width
// and height, or else its view box. nullopt when it declares none plainly (the drawing is then measured
// by rasterising it small).
std::optional<float> declared_aspect(const std::string& svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(svg).substr(open, close - open);
    const std::string_view width = attribute(tag, "width"), height = attribute(tag, "height");
    if (!width.empty() || !height.empty()) {
        const auto w = numbers(width, 1), h = numbers(height, 1);
        if (!w || !h || !((*w)[0] > 0) || !((*h)[0] > 0)) return std::nullopt;
        return (*w)[0] / (*h)[0];
    }
    const auto box = numbers(attribute(tag, "viewBox"), 4);
    if (!box || !((*box)[2] > 0) || !((*box)[3] > 0)) return std::nullopt;
    return (*box)[2] / (*box)[3];
}

}  // namespace

ArtLibrary::ArtLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ArtLibrary::add_folder(const std::string& prefix, std::filesystem::path folder) {
    extra_folders_[prefix] = std::move(folder);
    // What was read (or missed) under that name so far is read again from the new place.
    for (auto it = sources_.begin(); it != sources_.end();)
        it = it->first.rfind(prefix + "/", 0) == 0 ? sources_.erase(it) : std::next(it);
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

const ArtLibrary::Source& ArtLibrary::load(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    const Source& loaded = read_source(name);
    // The content's pictures are a fixed set, but the pictures kept in the data folder grow with play:
    // of those only the last few read are held.
    if (const auto slash = name.find('/');
        slash != std::string::npos && extra_folders_.contains(std::string_view(name).substr(0, slash))) {
        from_data_folders_.push_back(name);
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
        if (src.svg && src.bytes.find("<svg") == std::string::npos) {
            // Not handed to the rasteriser, which loses its buffer on a file it cannot parse.
            src.error = "cannot read picture " + file.string() + ": it is not an SVG drawing (no <svg> element)";
            src.bytes.clear();
            return sources_.emplace(name, std::move(src)).first->second;
        }
        // The proportions, from the drawing's own declaration, else from a small rasterisation (or the image
        // itself).
        if (src.svg) {
            if (const auto declared = declared_aspect(src.bytes)) {
                src.aspect = *declared;
                return sources_.emplace(name, std::move(src)).first->second;
            }
        }
        SDL_Surface* probe = decode(src.bytes, src.svg, src.svg ? 256 : 0, 0);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            src.error = "cannot read picture " + file.string() + ": " + IMG_GetError();
            src.bytes.clear();
        } else {
            src.aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
        }
        if (probe) SDL_FreeSurface(probe);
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

bool ArtLibrary::scalable(const std::string& name) { return load(name).svg; }

SDL_Surface* ArtLibrary::rasterise(const std::string& name, int width, int height, std::string& error) {
    const Source& src = load(name);
    if (!src.error.empty()) {
        error = src.error;
        return nullptr;
    }
    SDL_Surface* s = decode(src.bytes, src.svg, width, height);
    if (!s) error = "cannot rasterise picture \"" + name + "\": " + IMG_GetError();
    return s;
}

}  // namespace bakery
