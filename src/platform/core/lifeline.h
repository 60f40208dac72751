#pragma once
// Liveness without a heap block per target. Every target of a Ref holds a slot of one process-wide
// table while it lives; a Lifeline is the slot's number and the generation the slot had when the
// target took it. Releasing the slot moves its generation on, so every Lifeline handed out for that
// target reads as dead from then on, also after the slot has gone to a new target. Reading is a load
// from a table that never moves; taking and releasing a slot take a lock, and may come from any thread.

#include <atomic>
#include <cstdint>

namespace bakery {

namespace detail {
inline constexpr std::uint32_t kLifeChunkBits = 12;                  // 4,096 slots a chunk
inline constexpr std::uint32_t kLifeChunks = 1u << 12;               // up to 16.7 million live targets
inline constexpr std::uint32_t kLifeChunkMask = (1u << kLifeChunkBits) - 1;
struct LifeChunk {
    std::atomic<std::uint32_t> generation[1u << kLifeChunkBits];
};
// Chunks are made as slots are first needed and are never freed.
inline std::atomic<LifeChunk*> life_chunks[kLifeChunks]{};
}  // namespace detail

class Lifeline {
public:
    Lifeline() = default;  // none: never alive

    // A slot for a new target.
    static Lifeline acquire();
    // Ends the target's life: it and every copy read as dead. Only the target's owner calls it, once.
    static void release(Lifeline line);

    bool alive() const {
        return generation_ != 0 &&
               detail::life_chunks[slot_ >> detail::kLifeChunkBits]
                       .load(std::memory_order_acquire)
                       ->generation[slot_ & detail::kLifeChunkMask]
                       .load(std::memory_order_relaxed) == generation_;
    }
    // Whether it was ever given a target, alive or not.
    bool was_set() const { return generation_ != 0; }

private:
    Lifeline(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: none
};

}  // namespace bakery
