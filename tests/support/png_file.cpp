/*
 * Decodes an image file through SDL_image into RGBA bytes with no gaps between rows.
 */
#include "support/png_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace bakery::testing {

Png read_png(const std::filesystem::path& file) {
    Png png;
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        ADD_FAILURE() << "cannot read " << file << ": " << IMG_GetError();
        return png;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    png.width = rgba->w;
    png.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded, so rows start pitch bytes apart but only width * 4 are
        // copied; Png::at indexes by width alone.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        png.rgba.insert(png.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return png;
}

}  // namespace bakery::testing
