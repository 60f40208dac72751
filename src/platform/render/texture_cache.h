#pragma once
// Textures made for drawing (rasterised pictures, rendered text), kept by a key while they are used.
// A texture not drawn for a while of game frames is freed, so a scene's pictures go some frames after the
// scene; game frames, not drawn ones, so that a headless run, which draws only now and then, keeps no
// picture of a scene it has left.
//
// A surface larger than the renderer's largest texture is made smaller to fit it; the texture keeps the
// surface's size as its own (size()), so it is drawn as large as it would have been.

#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>

namespace bakery {

class TextureCache {
public:
    // `largest_side`: the largest texture the renderer makes, in pixels a side.
    TextureCache(SDL_Renderer* renderer, int largest_side) : renderer_(renderer), largest_side_(largest_side) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The game frame being drawn: what is found or made from now on is used in it.
    void begin_frame(std::uint64_t frame) { frame_ = frame; }
    // The texture for a key, or nullptr; marks it used this frame.
    SDL_Texture* find(const std::string& key);
    // Whether every pixel of a texture made here is opaque (it may then be drawn without blending).
    bool opaque(SDL_Texture* texture) const;
    // The size of the surface a texture made here was made of (the texture itself may be smaller); the
    // texture's own size for others.
    void size(SDL_Texture* texture, int& width, int& height) const;
    // Makes a texture of the surface (which it frees) under the key, with linear filtering and alpha
    // blending, smaller when the surface is larger than the renderer's textures; nullptr when the renderer
    // refuses it.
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
    };
    struct Made {
        bool opaque;
        int width, height;  // the surface's
    };
    SDL_Renderer* renderer_;
    int largest_side_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<SDL_Texture*, Made> made_;
    std::uint64_t frame_ = 0;
};

}  // namespace bakery
