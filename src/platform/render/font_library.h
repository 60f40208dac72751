#pragma once
// The game's font, Comic Neue (Debian's fonts-comic-neue), in its regular, bold and light faces, opened
// once per pixel size. Text is rendered in white and tinted when drawn.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace bakery {

enum class FontFace { regular, bold, light };
std::optional<FontFace> parse_font_face(std::string_view name);

enum class TextAlign { left, center, right };
std::optional<TextAlign> parse_text_align(std::string_view name);

class FontLibrary {
public:
    // Looks for the font files in these folders, in order.
    explicit FontLibrary(std::vector<std::filesystem::path> folders);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // content/fonts, then the system's font folders.
    static std::vector<std::filesystem::path> default_folders(const std::filesystem::path& content_dir);

    // The face at a pixel size; nullptr (with the reason) when no font file is found.
    TTF_Font* font(FontFace face, int pixel_size, std::string& error);

    // White text wrapped at `wrap_width` pixels (0: one line per line break), its lines aligned; with an
    // outline of `outline` pixels when non-zero (the outline alone, to draw under the text). The caller
    // owns the surface; nullptr with the reason on failure.
    SDL_Surface* render(FontFace face, int pixel_size, int outline, const std::string& text, int wrap_width,
                        TextAlign align, std::string& error);

private:
    std::optional<std::filesystem::path> file_of(FontFace face);

    std::vector<std::filesystem::path> folders_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
    bool ttf_started_ = false;
};

}  // namespace bakery
