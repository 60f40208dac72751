#pragma once
// Making a picture in memory smaller before it becomes a texture.

#include <SDL.h>

namespace bakery {

// The surface (which it frees) made to fit inside side × side pixels, keeping its proportions; the same
// surface when it already fits; nullptr (SDL's error says why) when memory runs out. Halved while it is
// more than twice too large, so that every pixel counts towards the result.
SDL_Surface* fit_surface(SDL_Surface* surface, int side);

}  // namespace bakery
