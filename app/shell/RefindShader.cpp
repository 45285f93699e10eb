/*
 * Awake walks the descendants once and passes mesh and UI materials to Refind, which swaps a
 * material's shader for the one Shader::Find returns for the same name.
 */
#include "app/shell/RefindShader.h"

#include "app/shell/Log.h"
#include "app/shell/UiUtils.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"

namespace Common {
namespace {

// A material without a shader, or whose shader name is not found, is left unchanged.
void Refind(Engine::Material& material) {
    if (const Engine::Shader* current = material.shader())
        if (const Engine::Shader* found = Engine::Shader::Find(current->name())) material.shader(found);
}

}  // namespace

void RefindShader::Awake() {
    const auto all = UiUtils::GetAllDescendants(transform());
    Log::LogInfo({static_cast<int>(all.size())});
    for (Engine::Transform* t : all) {
        Engine::GameObject& object = t->gameObject();
        // Renamed before the logging below, so the UI log line shows "321".
        object.name("321");
        if (auto* renderer = object.GetComponent<Engine::MeshRenderer>()) {
            auto materials = renderer->materials();
            if (!materials.empty()) {
                for (auto& m : materials)
                    if (m) Refind(*m);
                Log::LogInfo({"mesh"});
            }
        }
        if (auto* graphic = object.GetComponent<Engine::Graphic>()) {
            if (auto material = graphic->material()) {
                Refind(*material);
                Log::LogInfo({"img.material.shader", object.name()});
                // Leaves the whole walk, not just this object: with UI materials on the third and
                // fifth objects, the fifth is neither renamed nor re-found.
                return;
            }
        }
    }
}

}  // namespace Common
