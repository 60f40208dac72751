/*
 * Writes a shape as a small SVG document and does the geometry around it. Coordinates are pixels
 * with y down, and shape_svg shifts them by shape_margin, so the document is larger than the shape
 * by that margin on each side. polygon_pixels measures a polygon with polygon_box and turns its y
 * over, which gives points in the form that shape_svg takes.
 */
#include "platform/render/vector_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bakery {

// Names match exactly, case included; an unknown one gives nullopt, so the caller picks the
// fallback.
std::optional<ShapeKind> parse_shape_kind(std::string_view name) {
    if (name == "rectangle") return ShapeKind::rectangle;
    if (name == "rounded_rect") return ShapeKind::rounded_rect;
    if (name == "circle") return ShapeKind::circle;
    if (name == "ellipse") return ShapeKind::ellipse;
    if (name == "polygon") return ShapeKind::polygon;
    return std::nullopt;
}

// SVG centres a stroke on the edge, so half the outline lies outside; 2 pixels are spare. An
// outline of 5 gives 3 + 2 = 5.
float shape_margin(const ShapeGeometry& g) { return std::ceil(std::max(0.0f, g.outline) / 2) + 2; }

namespace {

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string colour(Color c) {
    char buf[8];
    // The clamp holds each channel to two hex digits, which with the # and the final zero fill buf
    // exactly. 0.5 becomes 127.5, rounded to 128 and written as 80.
    auto v = [](float x) { return static_cast<int>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", v(c.r), v(c.g), v(c.b));
    return buf;
}

}  // namespace

std::string shape_svg(const ShapeGeometry& g, const ShapePaint& paint) {
    const float m = shape_margin(g);
    const float w = std::max(0.0f, g.width), h = std::max(0.0f, g.height);
    const float doc_w = w + 2 * m, doc_h = h + 2 * m;
    std::string attrs = paint.fill ? "fill=\"" + colour(*paint.fill) + "\"" +
                                         (paint.fill->a < 1 ? " fill-opacity=\"" + num(paint.fill->a) + "\"" : "")
                                   : std::string("fill=\"none\"");
    if (paint.outline && g.outline > 0)
        attrs += " stroke=\"" + colour(*paint.outline) + "\" stroke-linejoin=\"round\" stroke-width=\"" + num(g.outline) +
                 "\"" + (paint.outline->a < 1 ? " stroke-opacity=\"" + num(paint.outline->a) + "\"" : "");
    std::string body;
    switch (g.kind) {
        case ShapeKind::rectangle:
            body = "<rect x=\"" + num(m) + "\" y=\"" + num(m) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
                   "\" " + attrs + "/>";
            break;
        case ShapeKind::rounded_rect: {
            // At the limit of 0.5 the shorter sides become half circles; 0.2 on 200 by 100 gives
            // 20 pixels.
            float r = std::clamp(g.corner_radius, 0.0f, 0.5f) * std::min(w, h);
            body = "<rect x=\"" + num(m) + "\" y=\"" + num(m) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
                   "\" rx=\"" + num(r) + "\" ry=\"" + num(r) + "\" " + attrs + "/>";
            break;
        }
        case ShapeKind::circle:
            body = "<circle cx=\"" + num(m + w / 2) + "\" cy=\"" + num(m + h / 2) + "\" r=\"" +
                   num(std::min(w, h) / 2) + "\" " + attrs + "/>";
            break;
        case ShapeKind::ellipse:
            body = "<ellipse cx=\"" + num(m + w / 2) + "\" cy=\"" + num(m + h / 2) + "\" rx=\"" + num(w / 2) +
                   "\" ry=\"" + num(h / 2) + "\" " + attrs + "/>";
            break;
        case ShapeKind::polygon: {
            // Fewer than three points enclose no area: the body stays empty, and the document
            // keeps its size.
            if (g.points.size() < 3) break;
            std::string d;
            for (std::size_t i = 0; i < g.points.size(); ++i)
                d += (i == 0 ? "M" : " L") + num(m + g.points[i].x) + " " + num(m + g.points[i].y);
            body = "<path d=\"" + d + " Z\" " + attrs + "/>";
            break;
        }
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(doc_w) + "\" height=\"" + num(doc_h) +
           "\" viewBox=\"0 0 " + num(doc_w) + " " + num(doc_h) + "\">" + body + "</svg>";
}

PolygonBox polygon_box(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    Vec2 lo = points.front(), hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The centre is the middle of the bounds, not the mean of the points.
    return {(lo + hi) * 0.5f, hi - lo};
}

std::vector<Vec2> polygon_pixels(const std::vector<Vec2>& points, float ppu_x, float ppu_y) {
    PolygonBox box = polygon_box(points);
    float left = box.centre.x - box.size.x / 2;
    float top = box.centre.y + box.size.y / 2;
    std::vector<Vec2> out;
    out.reserve(points.size());
    // Input y goes up and picture y down: with y from -1 to 1 and ppu_y 100, y 1 lands on 0 and y
    // -1 on 200.
    for (Vec2 p : points) out.push_back({(p.x - left) * ppu_x, (top - p.y) * ppu_y});
    return out;
}

// Alpha is kept, so a translucent colour stays just as translucent.
Color darker(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace bakery
