/*
 * Owns textures by key and frees those that go unused. `entries_` maps a key to its texture and
 * last frame of use, while `made_` maps the same texture pointer to facts about its source
 * surface, so code that drops a texture must update both. The frame given to `begin_frame` is
 * stamped on entries by `find` and `put`, and `end_frame` compares those stamps with it.
 */
#include "platform/render/texture_cache.h"

#include "platform/render/surface_fit.h"

namespace bakery {

// The cache must go before its renderer, because SDL destroys a renderer's textures along with it.
TextureCache::~TextureCache() { clear(); }

SDL_Texture* TextureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.last_used = frame_;
    return it->second.texture;
}

namespace {

bool all_opaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    // Four bytes a pixel with alpha in one of them (what the rasteriser and the font make) are read as they
    // are; anything else through a copy.
    const SDL_PixelFormat* f = surface->format;
    // Direct reading needs alpha to fill exactly one whole byte and the pixels to be readable
    // without a lock.
    const bool direct = f->BytesPerPixel == 4 && f->Amask == (0xffu << f->Ashift) && f->Ashift % 8 == 0 && !SDL_MUSTLOCK(surface);
    SDL_Surface* rgba = direct ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // A failed copy counts as not opaque, which costs only blending; the opposite answer could
    // draw a see-through picture as solid.
    if (!rgba) return false;
    // A pixel is a word in the machine's byte order; RGBA32 is the bytes R, G, B, A.
    const int shift_byte = f->Ashift / 8;
    // For ARGB8888 the shift is 24, so alpha is byte 3 on a little-endian machine and byte 0 on a
    // big-endian one.
    const int alpha_byte = !direct ? 3 : SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift_byte : 3 - shift_byte;
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + alpha_byte] != 255) {
                opaque = false;
                break;
            }
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
    return opaque;
}

}  // namespace

SDL_Texture* TextureCache::put(const std::string& key, SDL_Surface* surface) {
    if (!surface) return nullptr;
    // Taken before `fit_surface`, which may free this surface and return a smaller one.
    const Made made{all_opaque(surface), surface->w, surface->h};
    surface = fit_surface(surface, largest_side_);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    // Nothing has been stored yet, so a failure leaves an earlier texture under the key in place.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto [it, inserted] = entries_.try_emplace(key, Entry{texture, frame_});
    if (!inserted) {
        // Pointers handed out earlier for this key become invalid here. The old record goes too,
        // since a later texture may get the same address.
        made_.erase(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        it->second = Entry{texture, frame_};
    }
    made_[texture] = made;
    return texture;
}

bool TextureCache::opaque(SDL_Texture* texture) const {
    auto it = made_.find(texture);
    return it != made_.end() && it->second.opaque;
}

void TextureCache::size(SDL_Texture* texture, int& width, int& height) const {
    if (auto it = made_.find(texture); it != made_.end()) {
        width = it->second.width;
        height = it->second.height;
        return;
    }
    width = height = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
}

void TextureCache::end_frame(std::uint64_t keep_frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // At frame 200 with 120 to keep, a texture last used in frame 79 is freed and one from
        // frame 80 stays. Adding on the left avoids the unsigned wrap that subtracting would cause
        // in early frames.
        if (it->second.last_used + keep_frames < frame_) {
            made_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::erase(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const std::string& k = it->first;
        // Key "cake" matches "cake" and "cake:64" but not "cakes".
        if (k.starts_with(key) && (k.size() == key.size() || k[key.size()] == ':')) {
            made_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    made_.clear();
}

}  // namespace bakery
