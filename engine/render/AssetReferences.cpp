/*
 * Hands out process-wide numeric ids for live materials, textures and meshes, and turns an id back
 * into its instance. The public methods forward to one table per asset type, created on first use,
 * so a material and a texture can carry the same number. The tables hold weak references:
 * remembering an asset doesn't keep it alive, and an id stops resolving once its last owner lets
 * go.
 */
#include "engine/render/AssetReferences.h"

#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Instances by id, weakly held; the id of an instance stays the same while it lives.
template <class T>
class Table {
public:
    std::int64_t Remember(const std::shared_ptr<T>& p) {
        if (!p) return 0;
        if (auto it = byAddress_.find(p.get()); it != byAddress_.end()) {
            // A matching address alone proves nothing: a new object may sit where a dead one was.
            // An expired entry is dropped and the newcomer gets a fresh id, so old ids never
            // resolve to it.
            auto& entry = byId_[it->second];
            if (!entry.expired()) return it->second;
            byId_.erase(it->second);
            byAddress_.erase(it);
        }
        // Only new ids count towards a sweep, not repeated lookups.
        if (++sinceSweep_ > 256) Sweep();
        // Counting starts at 1, which leaves 0 to mean null.
        std::int64_t id = ++next_;
        byId_[id] = p;
        byAddress_[p.get()] = id;
        return id;
    }
    std::shared_ptr<T> Find(std::int64_t id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second.lock();
    }

private:
    void Sweep() {
        sinceSweep_ = 0;
        for (auto it = byAddress_.begin(); it != byAddress_.end();) {
            auto e = byId_.find(it->second);
            if (e == byId_.end() || e->second.expired()) {
                if (e != byId_.end()) byId_.erase(e);
                it = byAddress_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::int64_t next_ = 0;
    int sinceSweep_ = 0;
    std::unordered_map<std::int64_t, std::weak_ptr<T>> byId_;
    std::unordered_map<const T*, std::int64_t> byAddress_;
};

Table<Engine::Material>& Materials() {
    static Table<Engine::Material> t;
    return t;
}
Table<Engine::Texture>& Textures() {
    static Table<Engine::Texture> t;
    return t;
}
Table<Engine::Mesh>& Meshes() {
    static Table<Engine::Mesh> t;
    return t;
}

}  // namespace

std::int64_t AssetReferences::Remember(const std::shared_ptr<Engine::Material>& m) {
    return Materials().Remember(m);
}
std::int64_t AssetReferences::Remember(const std::shared_ptr<Engine::Texture>& t) {
    return Textures().Remember(t);
}
std::int64_t AssetReferences::Remember(const std::shared_ptr<Engine::Mesh>& m) {
    return Meshes().Remember(m);
}
std::shared_ptr<Material> AssetReferences::FindMaterial(std::int64_t id) {
    return Materials().Find(id);
}
std::shared_ptr<Texture> AssetReferences::FindTexture(std::int64_t id) { return Textures().Find(id); }
std::shared_ptr<Mesh> AssetReferences::FindMesh(std::int64_t id) { return Meshes().Find(id); }

}  // namespace Engine
