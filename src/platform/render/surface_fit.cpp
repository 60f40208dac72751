/*
 * Shrinks an oversized surface in repeated linear steps, freeing each surface once the next is
 * made.
 */
#include "platform/render/surface_fit.h"

#include <algorithm>
#include <cmath>

namespace bakery {

SDL_Surface* fit_surface(SDL_Surface* surface, int side) {
    if (!surface || std::max(surface->w, surface->h) <= side) return surface;
    // Stretching wants both surfaces in one four-byte format.
    SDL_Surface* now = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    while (now && std::max(now->w, now->h) > side) {
        const int larger = std::max(now->w, now->h);
        // With `side` 1000, a width of 5000 goes to 2500, 1250 and then 1000.
        const double k = larger > 2 * side ? 0.5 : static_cast<double>(side) / larger;
        // Rounding down keeps within `side`; the minimum of 1 keeps a very thin picture from
        // losing a dimension.
        const int w = std::max(1, static_cast<int>(std::floor(now->w * k)));
        const int h = std::max(1, static_cast<int>(std::floor(now->h * k)));
        SDL_Surface* smaller = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (smaller && SDL_SoftStretchLinear(now, nullptr, smaller, nullptr) != 0) {
            SDL_FreeSurface(smaller);
            smaller = nullptr;
        }
        // Freed on failure too; a null `smaller` then ends the loop and is returned.
        SDL_FreeSurface(now);
        now = smaller;
    }
    return now;
}

}  // namespace bakery
