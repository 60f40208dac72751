#pragma once
// Layers and layer masks. An object's layer is a number from 0 to 31; a mask has bit n set for layer n.
// Queries take a mask; contacts between two layers can be switched off in the physics system.

#include <array>
#include <cstdint>

namespace bakery {

using LayerMask = std::uint32_t;

constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The mask of one layer; a layer outside 0..31 is in no mask.
constexpr LayerMask layer_bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

constexpr bool in_mask(int layer, LayerMask mask) { return (layer_bit(layer) & mask) != 0; }

// Which pairs of layers make contacts; every pair does until switched off.
class LayerCollisions {
public:
    LayerCollisions() { rows_.fill(kAllLayers); }
    void set(int a, int b, bool collide) {
        if (!layer_bit(a) || !layer_bit(b)) return;
        auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
        if (collide) {
            rows_[ia] |= layer_bit(b);
            rows_[ib] |= layer_bit(a);
        } else {
            rows_[ia] &= ~layer_bit(b);
            rows_[ib] &= ~layer_bit(a);
        }
    }
    bool collide(int a, int b) const {
        if (!layer_bit(a) || !layer_bit(b)) return true;  // out-of-range layers are not filtered
        return (rows_[static_cast<std::size_t>(a)] & layer_bit(b)) != 0;
    }

private:
    std::array<LayerMask, kLayerCount> rows_{};
};

}  // namespace bakery
