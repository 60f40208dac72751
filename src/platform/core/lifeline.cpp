#include "platform/core/lifeline.h"

#include <mutex>
#include <new>
#include <vector>

namespace bakery {

namespace {

struct SlotPool {
    std::mutex mutex;
    std::vector<std::uint32_t> free;  // released slots, reused before new ones
    std::uint32_t next = 0;           // the first slot never handed out
};

// Never destroyed: targets may go away during the program's exit, after other statics.
SlotPool& pool() {
    static SlotPool* const instance = new SlotPool;
    return *instance;
}

std::atomic<std::uint32_t>& generation_of(std::uint32_t slot) {
    return detail::life_chunks[slot >> detail::kLifeChunkBits]
        .load(std::memory_order_acquire)
        ->generation[slot & detail::kLifeChunkMask];
}

}  // namespace

Lifeline Lifeline::acquire() {
    SlotPool& p = pool();
    std::lock_guard lock(p.mutex);
    std::uint32_t slot;
    if (!p.free.empty()) {
        slot = p.free.back();
        p.free.pop_back();
    } else {
        slot = p.next;
        const std::uint32_t chunk = slot >> detail::kLifeChunkBits;
        if (chunk >= detail::kLifeChunks) throw std::bad_alloc();
        if ((slot & detail::kLifeChunkMask) == 0)
            detail::life_chunks[chunk].store(new detail::LifeChunk{}, std::memory_order_release);
        ++p.next;
    }
    std::atomic<std::uint32_t>& generation = generation_of(slot);
    std::uint32_t g = generation.load(std::memory_order_relaxed);
    if (g == 0) {  // a slot never used: its first generation
        g = 1;
        generation.store(g, std::memory_order_relaxed);
    }
    return {slot, g};
}

void Lifeline::release(Lifeline line) {
    if (!line.alive()) return;
    SlotPool& p = pool();
    std::lock_guard lock(p.mutex);
    std::uint32_t next = line.generation_ + 1;
    if (next == 0) next = 1;  // 0 means none
    generation_of(line.slot_).store(next, std::memory_order_relaxed);
    p.free.push_back(line.slot_);
}

}  // namespace bakery
