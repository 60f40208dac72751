#include "platform/render/quad_batch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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

// The point with weights wa, wb, wc of the corners a, b, c. Written out in this order, so that a point on
// an edge two triangles share (one weight 0) comes out the same in both.
SDL_Vertex weighted(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float wa, float wb, float wc) {
    return SDL_Vertex{{a.position.x * wa + b.position.x * wb + c.position.x * wc,
                       a.position.y * wa + b.position.y * wb + c.position.y * wc},
                      a.color,
                      {a.tex_coord.x * wa + b.tex_coord.x * wb + c.tex_coord.x * wc,
                       a.tex_coord.y * wa + b.tex_coord.y * wb + c.tex_coord.y * wc}};
}

double triangle_area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const double ux = b.position.x - a.position.x, uy = b.position.y - a.position.y;
    const double vx = c.position.x - a.position.x, vy = c.position.y - a.position.y;
    return std::abs(ux * vy - uy * vx) / 2;
}

// Pieces a side of a quad or triangle is cut into, at most: far more than a frame needs.
constexpr double kMostPieces = 512;

}  // namespace

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

double QuadBatch::largest_safe_triangle(int texture_side) {
    // 8 × area × texel < 2^31, with a factor of four to spare for the renderer's rounding to half pixels.
    return 2147483648.0 / 4 / (8.0 * static_cast<double>(std::max(1, texture_side) + 1));
}

void QuadBatch::add_quad(const SDL_Vertex (&quad)[4], double largest_triangle) {
    int across = 1, down = 1;
    if (software_ && triangle_area(quad[0], quad[1], quad[2]) > largest_triangle) {
        // Cells of this side hold two triangles of at most the largest each.
        const double cell = std::sqrt(2 * largest_triangle);
        auto pieces = [cell](const SDL_Vertex& from, const SDL_Vertex& to) {
            const double length = std::hypot(to.position.x - from.position.x, to.position.y - from.position.y);
            return static_cast<int>(std::clamp(std::ceil(length / cell), 1.0, kMostPieces));
        };
        across = pieces(quad[0], quad[1]);
        down = pieces(quad[0], quad[2]);
    }
    const int base = static_cast<int>(vertices_.size());
    // The grid's points, row by row; neighbouring cells share theirs, so no seam opens between them.
    for (int j = 0; j <= down; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(down);
        const SDL_Vertex left = between(quad[0], quad[2], t), right = between(quad[1], quad[3], t);
        for (int i = 0; i <= across; ++i) {
            SDL_Vertex v = between(left, right, static_cast<float>(i) / static_cast<float>(across));
            v.tex_coord = {unit(v.tex_coord.x), unit(v.tex_coord.y)};
            vertices_.push_back(v);
        }
    }
    const int row = across + 1;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const int top_left = base + j * row + i;
            for (int k : {top_left, top_left + 1, top_left + row, top_left + row, top_left + 1, top_left + row + 1})
                indices_.push_back(k);
        }
}

void QuadBatch::add_triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int pieces) {
    // Points (i, j) of the triangle's grid with i + j <= pieces, weights (pieces - i - j, i, j) / pieces.
    const int base = static_cast<int>(vertices_.size());
    auto index = [&](int i, int j) { return base + j * (pieces + 1) - j * (j - 1) / 2 + i; };
    const float n = static_cast<float>(pieces);
    for (int j = 0; j <= pieces; ++j)
        for (int i = 0; i + j <= pieces; ++i) {
            SDL_Vertex v = weighted(a, b, c, static_cast<float>(pieces - i - j) / n, static_cast<float>(i) / n,
                                    static_cast<float>(j) / n);
            v.tex_coord = {unit(v.tex_coord.x), unit(v.tex_coord.y)};
            vertices_.push_back(v);
        }
    for (int j = 0; j < pieces; ++j)
        for (int i = 0; i + j < pieces; ++i) {
            for (int k : {index(i, j), index(i + 1, j), index(i, j + 1)}) indices_.push_back(k);
            if (i + j + 1 < pieces)
                for (int k : {index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)}) indices_.push_back(k);
        }
}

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
    const double largest = largest_safe_triangle(std::max(tw, th));
    if (whole) {
        add_quad({quad[0], quad[1], quad[2], quad[3]}, largest);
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
        add_quad({SDL_Vertex{{x0, y0}, tint, {a0, b0}}, SDL_Vertex{{x1, y0}, tint, {a1, b0}},
                  SDL_Vertex{{x0, y1}, tint, {a0, b1}}, SDL_Vertex{{x1, y1}, tint, {a1, b1}}},
                 largest);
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
    // Every triangle of the fan is cut alike, so the edges they share are cut at the same points.
    int pieces = 1;
    for (std::size_t i = 1; software_ && i + 1 < polygon.size(); ++i)
        pieces = std::max(pieces, static_cast<int>(std::clamp(
                                      std::ceil(std::sqrt(triangle_area(polygon[0], polygon[i], polygon[i + 1]) / largest)),
                                      1.0, kMostPieces)));
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) add_triangle(polygon[0], polygon[i], polygon[i + 1], pieces);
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
