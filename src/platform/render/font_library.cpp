/*
 * Finds the font files on disk, opens them through SDL2_ttf when they are first asked for, and
 * keeps each opened font by face and pixel size. Rendering gets its font from font(), which starts
 * SDL2_ttf and searches the folders through file_of(); a failure at any of these stages comes back
 * as null with the reason in the caller's error string. Opened fonts belong to the library, so a
 * pointer from font() must not outlive it.
 */
#include "platform/render/font_library.h"

#include <algorithm>

namespace bakery {

// Names match exactly, case included: "bold" gives a face, "Bold" gives nullopt.
std::optional<FontFace> parse_font_face(std::string_view name) {
    if (name == "regular") return FontFace::regular;
    if (name == "bold") return FontFace::bold;
    if (name == "light") return FontFace::light;
    return std::nullopt;
}

std::optional<TextAlign> parse_text_align(std::string_view name) {
    if (name == "left") return TextAlign::left;
    if (name == "center") return TextAlign::center;
    if (name == "right") return TextAlign::right;
    return std::nullopt;
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

FontLibrary::~FontLibrary() {
    // Fonts are closed first, while SDL2_ttf is still running.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttf_started_) TTF_Quit();
}

std::vector<std::filesystem::path> FontLibrary::default_folders(const std::filesystem::path& content_dir) {
    return {content_dir / "fonts", "/usr/share/fonts/opentype/comic-neue", "/usr/share/fonts/truetype/comic-neue",
            "/usr/local/share/fonts/comic-neue"};
}

std::optional<std::filesystem::path> FontLibrary::file_of(FontFace face) {
    const char* name = face == FontFace::bold ? "ComicNeue-Bold" : face == FontFace::light ? "ComicNeue-Light"
                                                                                              : "ComicNeue-Regular";
    // With an error code is_regular_file does not throw; a path that cannot be examined counts as
    // absent and the search goes on.
    std::error_code ec;
    for (const auto& dir : folders_)
        for (const char* ext : {".otf", ".ttf"}) {
            auto file = dir / (std::string(name) + ext);
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

TTF_Font* FontLibrary::font(FontFace face, int pixel_size, std::string& error) {
    // Only opened fonts are stored, so a call after a failure searches the folders again.
    auto key = std::make_pair(face, pixel_size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttf_started_) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
            return nullptr;
        }
        ttf_started_ = true;
    }
    auto file = file_of(face);
    if (!file) {
        error = "the game's font (Comic Neue, package fonts-comic-neue) is not installed";
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(file->string().c_str(), pixel_size);
    if (!f) {
        error = "cannot open " + file->string() + ": " + TTF_GetError();
        return nullptr;
    }
    fonts_.emplace(key, f);
    return f;
}

SDL_Surface* FontLibrary::render(FontFace face, int pixel_size, int outline, const std::string& text, int wrap_width,
                                 TextAlign align, std::string& error) {
    TTF_Font* f = font(face, pixel_size, error);
    if (!f) return nullptr;
    // Outline and alignment are settings of the shared font, not of one call, so both are set each
    // time and the outline goes back to 0 afterwards.
    TTF_SetFontOutline(f, outline);
    TTF_SetFontWrappedAlign(f, align == TextAlign::left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    // A negative width would become a huge unsigned one, so it is raised to 0.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(0, wrap_width)));
    TTF_SetFontOutline(f, 0);
    if (!s) error = std::string("cannot render text: ") + TTF_GetError();
    return s;
}

}  // namespace bakery
