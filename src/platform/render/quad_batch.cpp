#include "platform/render/quad_batch.h"

#include <cmath>

namespace bakery {

void QuadBatch::add(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_FPoint centre,
                    int flip, SDL_Color tint) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    float u0 = static_cast<float>(src.x) / static_cast<float>(tw), u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
    float v0 = static_cast<float>(src.y) / static_cast<float>(th), v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    const float radians = static_cast<float>(angle) * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float px = dst.x + centre.x, py = dst.y + centre.y;
    auto corner = [&](float x, float y, float u, float v) {
        // Screen y grows downwards, so a clockwise turn is the usual rotation in these coordinates.
        float dx = x - px, dy = y - py;
        return SDL_Vertex{{px + dx * c - dy * s, py + dx * s + dy * c}, tint, {u, v}};
    };
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(corner(dst.x, dst.y, u0, v0));
    vertices_.push_back(corner(dst.x + dst.w, dst.y, u1, v0));
    vertices_.push_back(corner(dst.x, dst.y + dst.h, u0, v1));
    vertices_.push_back(corner(dst.x + dst.w, dst.y + dst.h, u1, v1));
    for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
}

void QuadBatch::flush() {
    if (!vertices_.empty() && texture_) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++calls_;
    }
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
}

}  // namespace bakery
