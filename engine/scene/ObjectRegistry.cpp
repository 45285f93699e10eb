/*
 * Maps handles to live objects through a table of slots, each holding an object pointer and a
 * generation. Add takes a freed slot or the next unused one and returns its index with the current
 * generation. Remove empties the slot and raises the generation, so older handles stop matching
 * before the slot is reused. Resolve takes no lock and relies on atomics and on chunks staying
 * where they are.
 */
#include "engine/scene/ObjectRegistry.h"

#include <array>
#include <atomic>
#include <cassert>
#include <memory>
#include <vector>

namespace Engine {
namespace {

// Slots live in fixed chunks that never move, so another thread may resolve a handle while
// the main thread adds objects.
constexpr std::uint32_t kChunkBits = 12;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
// 4096 chunks of 4096 slots give 16,777,216 indices, with index 0 reserved.
constexpr std::uint32_t kMaxChunks = 4096;

struct Slot {
    std::atomic<Object*> object{nullptr};
    // Starts at 1 and skips 0 on wrap-around, so a handle with generation 0 matches no slot.
    std::atomic<std::uint32_t> generation{1};
};

struct Chunk {
    std::array<Slot, kChunkSize> slots;
};

struct Table {
    std::array<std::atomic<Chunk*>, kMaxChunks> chunks{};
    std::vector<std::unique_ptr<Chunk>> owned;  // main thread
    std::vector<std::uint32_t> free;            // main thread
    std::uint32_t next = 1;                     // slot 0 stands for the null handle
    std::atomic<std::size_t> live{0};
};

Table& table() {
    static Table t;
    return t;
}

Slot* SlotAt(std::uint32_t index) {
    // Index 5000 lies in chunk 1 (5000 >> 12) at slot 904 (5000 & 4095). The acquire load pairs
    // with the release store in Add, so a reader that sees the chunk pointer also sees its
    // constructed slots.
    Chunk* chunk = table().chunks[(index >> kChunkBits) % kMaxChunks].load(std::memory_order_acquire);
    return chunk ? &chunk->slots[index & (kChunkSize - 1)] : nullptr;
}

}  // namespace

ObjectHandle ObjectRegistry::Add(Object* object) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = t.next++;
        assert((index >> kChunkBits) < kMaxChunks && "object table full");
        std::uint32_t c = index >> kChunkBits;
        if (!t.chunks[c].load(std::memory_order_relaxed)) {
            t.owned.push_back(std::make_unique<Chunk>());
            t.chunks[c].store(t.owned.back().get(), std::memory_order_release);
        }
    }
    Slot* s = SlotAt(index);
    s->object.store(object);
    t.live.fetch_add(1, std::memory_order_relaxed);
    return {index, s->generation.load()};
}

void ObjectRegistry::Remove(ObjectHandle handle) {
    if (handle.index == 0) return;
    Slot* s = SlotAt(handle.index);
    // A second Remove with the same handle stops here, which keeps the index from entering the
    // free list twice.
    if (!s || s->generation.load() != handle.generation || !s->object.load()) return;
    s->object.store(nullptr);
    std::uint32_t next = handle.generation + 1;
    // After generation 4294967295 the sum wraps to 0 and is stored as 1.
    s->generation.store(next == 0 ? 1 : next);
    table().free.push_back(handle.index);
    table().live.fetch_sub(1, std::memory_order_relaxed);
}

Object* ObjectRegistry::Resolve(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    Slot* s = SlotAt(handle.index);
    if (!s) return nullptr;
    // Generation, object, generation again: a removal in between shows as a changed generation.
    std::uint32_t before = s->generation.load();
    Object* object = s->object.load();
    std::uint32_t after = s->generation.load();
    return before == handle.generation && after == before ? object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return table().live.load(std::memory_order_relaxed); }

}  // namespace Engine
