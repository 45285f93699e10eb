#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// Identifies one engine object: a slot index and the slot's generation when the object took
// it. Destroying the object bumps the generation, so every copy of the handle turns dead,
// and a slot reused by a later object never answers to an old handle.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    friend constexpr bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace Engine

template <>
struct std::hash<Engine::ObjectHandle> {
    std::size_t operator()(const Engine::ObjectHandle& h) const noexcept {
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(h.index) << 32) | h.generation);
    }
};
