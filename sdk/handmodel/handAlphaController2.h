#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Vantrix::V0::Hand {
class handBoneRemapper3;
}

// Fades a rigged hand in over fadeTerm frames while tracking finds it and out while tracking
// has lost it, and makes it transparent as its root (the first child of this node) comes
// closer to this node than alphaStartDistance (fully at alphaEndDistance). The skinned mesh
// renderers below this node get materials of their own at start-up, switched to the Standard
// shader's fading blend mode; a renderer one of whose materials lacks the colour property
// (PropertyName) is only shown (above half alpha) or hidden. Runs after the bone remapper on
// the same object (LateUpdate, in component order). Main thread.
class handAlphaController2 : public Engine::Component {
public:
    std::string PropertyName = "_Color";
    float alphaStartDistance = 0.3f;
    float alphaEndDistance = 0.1f;
    std::int32_t fadeTerm = 15;

    static void DeclareFields(Engine::FieldList<handAlphaController2>& f) {
        f.Field("PropertyName", &handAlphaController2::PropertyName)
            .Field("alphaStartDistance", &handAlphaController2::alphaStartDistance)
            .Field("alphaEndDistance", &handAlphaController2::alphaEndDistance)
            .Field("fadeTerm", &handAlphaController2::fadeTerm);
    }

    // The Standard shader's settings of the fading (true) or the opaque (false) blend mode.
    void SetupMaterialWithBlendMode(Engine::Material& material, bool isFade) const;
    // (value - the smaller bound) / (the larger - the smaller).
    static float ratioInMinMax(float value, float min, float max);

    float dist = 0;
    float currentAlpha = 0;
    float currentMultiply = 1;
    std::int32_t handCounter = 0;
    bool fade = true;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void setAlpha(float value);

    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> renderers_;
    Engine::Ref<Engine::Transform> handRoot_;
    Vantrix::V0::Hand::handBoneRemapper3* hbr_ = nullptr;
    std::vector<std::vector<Engine::Color>> colorOne_, colorZero_;
    std::vector<std::int32_t> matCount_;
    int propID_ = -1;
    std::vector<bool> hasColorProperty_;
};
