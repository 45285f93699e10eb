/*
 * Keeps the list of enabled renderers, which OnEnable and OnDisable maintain, and gives a renderer
 * private copies of its materials on demand. The copy replaces the shared pointer in
 * sharedMaterials, and a flag in owned_ at the same index stops a second copy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/EnabledList.h"

namespace Engine {
namespace {

EnabledList<Renderer>& Enabled() {
    static EnabledList<Renderer> list;
    return list;
}

}  // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled().items(); }

void Renderer::OnEnable() { Enabled().Add(this); }
void Renderer::OnDisable() { Enabled().Remove(this); }

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials[0]) return nullptr;
    // sharedMaterials is public and may have changed length, so the flags are resized before they
    // are indexed.
    owned_.resize(sharedMaterials.size(), false);
    if (!owned_[0]) {
        auto copy = std::make_shared<Material>(*sharedMaterials[0]);
        copy->name(sharedMaterials[0]->name() + " (Instance)");
        // Only this renderer's slot is redirected; other holders of the original keep it
        // unchanged.
        sharedMaterials[0] = std::move(copy);
        owned_[0] = true;
    }
    return sharedMaterials[0];
}

void Renderer::material(std::shared_ptr<Material> m) { sharedMaterial(std::move(m)); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
}

void Renderer::sharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = std::move(m);
    owned_.resize(sharedMaterials.size(), false);
    // The new material may be shared with others, so the next material() call must copy it again.
    owned_[0] = false;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    owned_.resize(sharedMaterials.size(), false);
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (owned_[i] || !sharedMaterials[i]) continue;
        auto copy = std::make_shared<Material>(*sharedMaterials[i]);
        copy->name(sharedMaterials[i]->name() + " (Instance)");
        sharedMaterials[i] = std::move(copy);
        owned_[i] = true;
    }
    return sharedMaterials;
}

int Renderer::renderQueue() const {
    // This start value is the result when no material is set. Otherwise the minimum wins: queues
    // 2000 and 3000 give 2000.
    int q = RenderQueue::Overlay + 1000;
    for (const auto& m : sharedMaterials)
        if (m) q = std::min(q, m->renderQueue());
    return q;
}

}  // namespace Engine
