#include "platform/render/quad_batch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bakery {

namespace {

struct Bounds {
    float left, top, right, bottom;
    bool inside(const SDL_Vertex& v) const {
        return v.position.x >= left && v.position.x <= right && v.position.y >= top && v.position.y <= bottom;
    }
};

// Texture coordinates computed by a cut may stray past 0 or 1 by a rounding, and the renderer refuses a
// whole call for one such coordinate.
float unit(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The point on the way from a to b at fraction t, texture coordinates with it.
SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
                      a.color,
                      {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// The part of a convex polygon on the kept side of one edge of the bounds (`axis` 0: x, 1: y; `keep_above`:
// keep coordinates at least `limit`, else at most).
std::vector<SDL_Vertex> clip_edge(const std::vector<SDL_Vertex>& in, int axis, float limit, bool keep_above) {
    std::vector<SDL_Vertex> out;
    auto coordinate = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto kept = [&](const SDL_Vertex& v) { return keep_above ? coordinate(v) >= limit : coordinate(v) <= limit; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        if (kept(a)) out.push_back(a);
        if (kept(a) != kept(b)) out.push_back(between(a, b, (limit - coordinate(a)) / (coordinate(b) - coordinate(a))));
    }
    return out;
}

}  // namespace

void QuadBatch::add(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_FPoint centre,
                    int flip, SDL_Color tint) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0 || !(dst.w > 0) || !(dst.h > 0)) return;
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
    // Corners in the order of the quad's two triangles, and round its edge.
    const std::array<SDL_Vertex, 4> quad = {corner(dst.x, dst.y, u0, v0), corner(dst.x + dst.w, dst.y, u1, v0),
                                            corner(dst.x, dst.y + dst.h, u0, v1),
                                            corner(dst.x + dst.w, dst.y + dst.h, u1, v1)};
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const Bounds bounds{0, 0, static_cast<float>(view.w), static_cast<float>(view.h)};
    const bool whole = view.w <= 0 || view.h <= 0 ||
                       std::all_of(quad.begin(), quad.end(), [&](const SDL_Vertex& v) { return bounds.inside(v); });
    if (whole) {
        const int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), quad.begin(), quad.end());
        for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
        return;
    }
    // Cut to the render target (the software renderer reads and writes outside its surfaces for triangles
    // that reach far past the target's edges).
    if (angle == 0.0) {
        // An unturned quad stays a quad, its texture coordinates moving with its edges.
        const float x0 = std::max(dst.x, bounds.left), x1 = std::min(dst.x + dst.w, bounds.right);
        const float y0 = std::max(dst.y, bounds.top), y1 = std::min(dst.y + dst.h, bounds.bottom);
        if (x1 <= x0 || y1 <= y0) return;
        const float du = (u1 - u0) / dst.w, dv = (v1 - v0) / dst.h;
        const float a0 = unit(u0 + (x0 - dst.x) * du), a1 = unit(u0 + (x1 - dst.x) * du);
        const float b0 = unit(v0 + (y0 - dst.y) * dv), b1 = unit(v0 + (y1 - dst.y) * dv);
        const int base = static_cast<int>(vertices_.size());
        for (const SDL_Vertex& v : {SDL_Vertex{{x0, y0}, tint, {a0, b0}}, SDL_Vertex{{x1, y0}, tint, {a1, b0}},
                                    SDL_Vertex{{x0, y1}, tint, {a0, b1}}, SDL_Vertex{{x1, y1}, tint, {a1, b1}}})
            vertices_.push_back(v);
        for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
        return;
    }
    // A turned one becomes the polygon that is left, drawn in a call of its own so that the quads around it
    // keep their pairs of triangles.
    std::vector<SDL_Vertex> polygon = {quad[0], quad[1], quad[3], quad[2]};
    polygon = clip_edge(polygon, 0, bounds.left, true);
    polygon = clip_edge(polygon, 0, bounds.right, false);
    polygon = clip_edge(polygon, 1, bounds.top, true);
    polygon = clip_edge(polygon, 1, bounds.bottom, false);
    if (polygon.size() < 3) return;
    flush();
    texture_ = texture;
    vertices_ = polygon;
    for (SDL_Vertex& v : vertices_) v.tex_coord = {unit(v.tex_coord.x), unit(v.tex_coord.y)};
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        for (int k : {0, i, i + 1}) indices_.push_back(k);
    flush();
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
