/*
 * Converts particle modules and their enumerations to and from JSON. VisitModule holds the one
 * list of keys per module, and both directions walk it: ModuleIn reads members and remembers the
 * keys, ModuleOut writes them. The from_json and to_json overloads at the end are the entry points
 * the JSON library finds by argument type, so they must stay in the namespace of those types.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/EnumJson.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/MathJson.h"

// How scene files write a particle system's modules: one object per module whose keys are
// the module's members ("main": {"startSpeed": 2, "simulationSpace": "World"}). Unknown keys
// and unknown enumeration names are errors; numbers are checked like any field.
namespace Engine::detail {

// Reads one module by being called once per key. It only refers to the JSON object, which must
// outlive it.
struct ModuleIn {
    const nlohmann::json& j;
    std::set<std::string> known;
    template <class M>
    ModuleIn& operator()(const char* key, M& member) {
        // Recorded whether or not the key is present, because Finish judges the object's keys
        // against this set.
        known.insert(key);
        // An absent key leaves the member as it was, so a file may list just the values that
        // differ from the defaults.
        if (auto it = j.find(key); it != j.end()) {
            try {
                member = ReadValue<M>(*it);
            } catch (const std::exception& e) {
                // Puts the key in front of the message, so the error tells which member was
                // refused.
                throw std::invalid_argument(std::string(key) + ": " + e.what());
            }
        }
        return *this;
    }
    // Call it after all members have been visited; earlier, valid keys would still look unknown.
    void Finish() const {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) throw std::invalid_argument("unknown key \"" + it.key() + "\"");
    }
};

struct ModuleOut {
    nlohmann::json& j;
    template <class M>
    ModuleOut& operator()(const char* key, const M& member) {
        j[key] = member;
        return *this;
    }
};

template <class V, class M>
void VisitModule(V&& v, M& m) {
    using T = std::remove_const_t<M>;
    if constexpr (std::is_same_v<T, ParticleMainModule>) {
        v("duration", m.duration)("loop", m.loop)("playOnAwake", m.playOnAwake)(
            "startLifetime", m.startLifetime)("startSpeed", m.startSpeed)("startSize", m.startSize)(
            "startRotation3D", m.startRotation3D)("startRotation", m.startRotation)(
            "startColor", m.startColor)("gravityModifier", m.gravityModifier)(
            "maxParticles", m.maxParticles)("simulationSpace", m.simulationSpace);
    } else if constexpr (std::is_same_v<T, ParticleEmitterShape>) {
        v("shapeType", m.shapeType)("radius", m.radius)("angle", m.angle)("boxSize", m.boxSize)(
            "mesh", m.mesh);
    } else {
        // Every other type lands here, so a new module needs its own branch above unless it has
        // exactly these members.
        v("enabled", m.enabled)("bounce", m.bounce)("dampen", m.dampen)(
            "lifetimeLoss", m.lifetimeLoss)("sendCollisionMessages", m.sendCollisionMessages);
    }
}

template <class M>
void ModuleFromJson(const nlohmann::json& j, M& m) {
    if (!j.is_object()) throw std::invalid_argument("expected an object");
    // Members are assigned as they are visited, so an error partway leaves the earlier ones
    // already changed in m.
    ModuleIn in{j, {}};
    VisitModule(in, m);
    in.Finish();
}

template <class M>
void ModuleToJson(nlohmann::json& j, const M& m) {
    // Starts from an empty object, which discards whatever j held before.
    j = nlohmann::json::object();
    ModuleOut out{j};
    VisitModule(out, m);
}

// Names stand in the order of the enumerators' values, Local 0 and World 1; keep both tables in
// step with their enumerations.
inline constexpr const char* kSpaceNames[] = {"Local", "World"};
inline constexpr const char* kShapeNames[] = {"Sphere", "Hemisphere", "Cone", "Box", "Mesh"};

}  // namespace Engine::detail

namespace Engine {

inline void from_json(const nlohmann::json& j, ParticleMainModule& m) { detail::ModuleFromJson(j, m); }
inline void to_json(nlohmann::json& j, const ParticleMainModule& m) { detail::ModuleToJson(j, m); }
inline void from_json(const nlohmann::json& j, ParticleEmitterShape& m) { detail::ModuleFromJson(j, m); }
inline void to_json(nlohmann::json& j, const ParticleEmitterShape& m) { detail::ModuleToJson(j, m); }
inline void from_json(const nlohmann::json& j, ParticleCollisionModule& m) {
    detail::ModuleFromJson(j, m);
}
inline void to_json(nlohmann::json& j, const ParticleCollisionModule& m) {
    detail::ModuleToJson(j, m);
}
inline void from_json(const nlohmann::json& j, ParticleSystemSimulationSpace& s) {
    s = detail::EnumFromJson<ParticleSystemSimulationSpace>(j, detail::kSpaceNames);
}
inline void to_json(nlohmann::json& j, const ParticleSystemSimulationSpace& s) {
    detail::EnumToJson(j, s, detail::kSpaceNames);
}
inline void from_json(const nlohmann::json& j, ParticleSystemShapeType& s) {
    s = detail::EnumFromJson<ParticleSystemShapeType>(j, detail::kShapeNames);
}
inline void to_json(nlohmann::json& j, const ParticleSystemShapeType& s) {
    detail::EnumToJson(j, s, detail::kShapeNames);
}

}  // namespace Engine
