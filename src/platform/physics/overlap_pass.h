#pragma once
// The engine's own begin-overlap pass, for the pairs of shapes Box2D makes no contact for: pairs in
// which neither body is dynamic (an ingredient dragged by code over a bowl that never moves, a tool
// tweened across static pieces). After each step the shapes that moved, or are new, are tested against
// the shapes around them (Box2D's broadphase, then b2TestOverlap); a pair that begins to overlap is
// reported once, and is reported again only after it has come apart.
// Internal to the physics layer.

#include <cstdint>
#include <functional>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/physics_records.h"

namespace bakery {

class OverlapPass {
public:
    struct Pair {
        ShapeRecord* a;
        ShapeRecord* b;
    };
    using Filter = std::function<bool(const ShapeRecord&, const ShapeRecord&)>;

    // Re-tests the pairs that involve a moved shape, then looks for new partners of each moved shape.
    // New pairs are appended to `begun`.
    void run(b2World& world, const std::vector<ShapeRecord*>& moved, const Filter& filter, std::vector<Pair>& begun);
    // Drops every pair of a shape that leaves physics.
    void forget(const ShapeRecord* shape);
    std::size_t pair_count() const { return pairs_.size(); }

    static std::uint64_t key(const ShapeRecord* a, const ShapeRecord* b);
    void forget_key(std::uint64_t k);

private:
    static bool overlapping(const ShapeRecord& a, const ShapeRecord& b);

    std::vector<Pair> pairs_;
    std::vector<std::uint64_t> keys_;  // of pairs_, sorted: finding and adding one allocates nothing once it has grown
    std::vector<ShapeRecord*> scratch_;
};

}  // namespace bakery
