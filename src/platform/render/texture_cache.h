#pragma once
// Textures made for drawing (rasterised pictures, rendered text), kept by a key while they are used.
// A texture not drawn for a while of game frames is freed, so a scene's pictures go some frames after the
// scene; game frames, not drawn ones, so that a headless run, which draws only now and then, keeps no
// picture of a scene it has left.

#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>

namespace bakery {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The game frame being drawn: what is found or made from now on is used in it.
    void begin_frame(std::uint64_t frame) { frame_ = frame; }
    // The texture for a key, or nullptr; marks it used this frame.
    SDL_Texture* find(const std::string& key);
    // Whether every pixel of a texture made here is opaque (it may then be drawn without blending).
    bool opaque(SDL_Texture* texture) const;
    // Makes a texture of the surface (which it frees) under the key, with linear filtering and alpha
    // blending; nullptr when the renderer refuses it.
    SDL_Texture* put(const std::string& key, SDL_Surface* surface);
    // Frees textures that were not used in the last `keep_frames` game frames.
    void end_frame(std::uint64_t keep_frames = 120);
    void clear();
    // Frees the texture under `key` and those made from the same source under "key:..." (a size, a cut):
    // their source changed.
    void erase(const std::string& key);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t last_used;
        bool opaque;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<SDL_Texture*, bool> opaque_;
    std::uint64_t frame_ = 0;
};

}  // namespace bakery
