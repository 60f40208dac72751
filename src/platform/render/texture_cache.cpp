#include "platform/render/texture_cache.h"

namespace bakery {

TextureCache::~TextureCache() { clear(); }

SDL_Texture* TextureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.last_used = frame_;
    return it->second.texture;
}

SDL_Texture* TextureCache::put(const std::string& key, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto [it, inserted] = entries_.try_emplace(key, Entry{texture, frame_});
    if (!inserted) {
        SDL_DestroyTexture(it->second.texture);
        it->second = Entry{texture, frame_};
    }
    return texture;
}

void TextureCache::end_frame(std::uint64_t keep_frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.last_used > keep_frames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void TextureCache::clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

}  // namespace bakery
