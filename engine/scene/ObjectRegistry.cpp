#include "engine/scene/ObjectRegistry.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stands for the null handle
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

ObjectHandle ObjectRegistry::Add(Object* object) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectRegistry::Remove(ObjectHandle handle) {
    Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return;
    Slot& s = t.slots[handle.index];
    if (s.generation != handle.generation || !s.object) return;
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(handle.index);
    --t.live;
}

Object* ObjectRegistry::Resolve(ObjectHandle handle) {
    const Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace Engine
