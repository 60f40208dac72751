/*
 * Keeps a list of overlapping shape pairs, brought up to date only for the shapes that moved. run
 * first drops pairs that came apart, then looks for new ones with a box query followed by an exact
 * test. keys_ holds one sorted key for each pair in pairs_, so the two must change together.
 */
#include "platform/physics/overlap_pass.h"

#include <algorithm>

namespace bakery {

namespace {

// Collects the fixtures whose broadphase box overlaps a query box.
class Gather : public b2QueryCallback {
public:
    explicit Gather(std::vector<ShapeRecord*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (auto* r = reinterpret_cast<ShapeRecord*>(fixture->GetUserData().pointer)) out_.push_back(r);
        // True carries on the query; false would end it at the first fixture.
        return true;
    }

private:
    std::vector<ShapeRecord*>& out_;
};

bool is_dynamic(const ShapeRecord& r) { return r.body->body->GetType() == b2_dynamicBody; }

}  // namespace

void OverlapPass::forget_key(std::uint64_t k) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), k);
    if (at != keys_.end() && *at == k) keys_.erase(at);
}

// The smaller id goes in the high half, so the order of the arguments does not matter: 3 and 5
// give (3 << 32) | 5 either way. Ids must fit in 32 bits for keys to be unique.
std::uint64_t OverlapPass::key(const ShapeRecord* a, const ShapeRecord* b) {
    std::uint64_t x = a->id, y = b->id;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

bool OverlapPass::overlapping(const ShapeRecord& a, const ShapeRecord& b) {
    // A shape without a fixture overlaps nothing, so its pairs come apart in the next run that
    // lists it as moved.
    if (!a.fixture || !b.fixture) return false;
    return b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, a.body->body->GetTransform(),
                         b.body->body->GetTransform());
}

// New pairs are appended to `begun`, which is not cleared here; pairs that end are not reported.
void OverlapPass::run(b2World& world, const std::vector<ShapeRecord*>& moved, const Filter& filter,
                      std::vector<Pair>& begun) {
    if (moved.empty()) return;
    // Pairs with a moved shape that no longer overlap come apart (a body that became dynamic hands its
    // pairs to Box2D).
    for (ShapeRecord* s : moved) s->moved = true;
    std::erase_if(pairs_, [&](const Pair& p) {
        // Neither shape moved, so the pair stands without a new test.
        if (!p.a->moved && !p.b->moved) return false;
        if (!is_dynamic(*p.a) && !is_dynamic(*p.b) && overlapping(*p.a, *p.b)) return false;
        forget_key(key(p.a, p.b));
        return true;
    });
    for (ShapeRecord* s : moved) {
        if (!s->fixture) continue;
        scratch_.clear();
        Gather gather(scratch_);
        world.QueryAABB(&gather, s->fixture->GetAABB(0));
        for (ShapeRecord* other : scratch_) {
            // Skips the shape itself, others on the same body, which move as one, and dynamic
            // bodies, whose contacts Box2D makes.
            if (other == s || other->body == s->body || !other->fixture || is_dynamic(*other)) continue;
            std::uint64_t k = key(s, other);
            const auto at = std::lower_bound(keys_.begin(), keys_.end(), k);
            // When both shapes moved, the second one finds the pair again and the key stops a
            // duplicate. The exact test comes last, as the cheaper checks may settle the matter.
            if ((at != keys_.end() && *at == k) || !filter(*s, *other) || !overlapping(*s, *other)) continue;
            // Inserting at the lower bound keeps the keys sorted, so the filter must not change
            // keys_ in between.
            keys_.insert(at, k);
            pairs_.push_back({s, other});
            begun.push_back({s, other});
        }
    }
    // The marks live in the records, so any left set would count as moved in the next run.
    for (ShapeRecord* s : moved) s->moved = false;
}

// Must be called while the record still exists: the pairs hold plain pointers, and the key is made
// from its id.
void OverlapPass::forget(const ShapeRecord* shape) {
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != shape && p.b != shape) return false;
        forget_key(key(p.a, p.b));
        return true;
    });
}

}  // namespace bakery
