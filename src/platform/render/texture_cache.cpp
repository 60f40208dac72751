#include "platform/render/texture_cache.h"

namespace bakery {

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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

}  // namespace

SDL_Texture* TextureCache::put(const std::string& key, SDL_Surface* surface) {
    if (!surface) return nullptr;
    const bool opaque = all_opaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto [it, inserted] = entries_.try_emplace(key, Entry{texture, frame_, opaque});
    if (!inserted) {
        opaque_.erase(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        it->second = Entry{texture, frame_, opaque};
    }
    opaque_[texture] = opaque;
    return texture;
}

bool TextureCache::opaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() && it->second;
}

void TextureCache::end_frame(std::uint64_t keep_frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.last_used + keep_frames < frame_) {
            opaque_.erase(it->second.texture);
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
    opaque_.clear();
}

}  // namespace bakery
