/*
 * Sets the alpha of a hand's materials each frame as the product of two factors: a frame counter
 * that rises while the hand is detected and falls while it is not, and a ramp over the distance
 * from this node to its first child. Start has to run first, as it records each colour as it is
 * and with alpha 0. LateUpdate then hands the product to setAlpha, which mixes the two and
 * switches between blending (below 1) and opaque.
 */
#include "sdk/handmodel/handAlphaController2.h"

#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardShader.h"
#include "sdk/handmodel/handBoneRemapper3.h"

using Engine::Color;
using Engine::StandardShader;

// Fading lays alpha times the hand over (1 - alpha) times what is behind it and writes no depth;
// opaque overwrites and writes depth. The alpha test and premultiply keywords go off in both
// modes, so a material that came with one does not keep it.
void handAlphaController2::SetupMaterialWithBlendMode(Engine::Material& m, bool isFade) const {
    m.SetFloat("_Mode", isFade ? 2.0f : 0.0f);
    m.SetOverrideTag("RenderType", isFade ? "Transparent" : "");
    m.SetInt("_SrcBlend", isFade ? StandardShader::SrcAlpha : StandardShader::One);
    m.SetInt("_DstBlend", isFade ? StandardShader::OneMinusSrcAlpha : StandardShader::Zero);
    m.SetInt("_ZWrite", isFade ? 0 : 1);
    m.DisableKeyword("_ALPHATEST_ON");
    if (isFade) m.EnableKeyword("_ALPHABLEND_ON");
    else m.DisableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.renderQueue(isFade ? Engine::RenderQueue::Transparent : -1);
}

float handAlphaController2::ratioInMinMax(float value, float min, float max) {
    // The bounds may come in either order: 0.2 between 0.3 and 0.1 gives (0.2 - 0.1) / 0.2 = 0.5.
    const float lo = Engine::Mathf::Min(min, max), hi = Engine::Mathf::Max(min, max);
    return (value - lo) / (hi - lo);
}

void handAlphaController2::Start() {
    hbr_ = GetComponent<Vantrix::V0::Hand::handBoneRemapper3>();
    handRoot_ = transform().GetChild(0);
    propID_ = Engine::Shader::PropertyToID(PropertyName);
    renderers_.clear();
    for (Engine::SkinnedMeshRenderer* r : GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        renderers_.emplace_back(r);
    const std::size_t n = renderers_.size();
    matCount_.assign(n, 0);
    colorOne_.assign(n, {});
    colorZero_.assign(n, {});
    hasColorProperty_.assign(n, true);
    currentMultiply = 1;
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::shared_ptr<Engine::Material>> materials = renderers_[i]->materials();
        matCount_[i] = static_cast<std::int32_t>(materials.size());
        // Matches the initial fade = true; setAlpha changes the mode only when that flag flips.
        for (const auto& m : materials)
            if (m) SetupMaterialWithBlendMode(*m, true);
        for (const auto& m : materials) {
            if (!m || !m->HasProperty(PropertyName)) {
                // One such material rules out the whole renderer; colours gathered for it so far
                // are not used.
                hasColorProperty_[i] = false;
                break;
            }
            const Color c = m->GetColor(PropertyName);
            colorOne_[i].push_back(c);
            colorZero_[i].push_back(Color(c.r, c.g, c.b, 0));
        }
    }
}

void handAlphaController2::LateUpdate() {
    const bool detected = hbr_ != nullptr && hbr_->IsHandDetected();
    handCounter = detected ? std::min(handCounter + 1, fadeTerm) : std::max(handCounter - 1, 0);
    // A fadeTerm of 0 turns the fade off and avoids a division by zero.
    currentMultiply = fadeTerm > 0 ? static_cast<float>(handCounter) / static_cast<float>(fadeTerm) : 1.0f;
    const Engine::Transform* root = handRoot_.get();
    dist = root ? Engine::Vector3::Distance(root->position(), transform().position()) : 0.0f;
    float a = 0;
    if (dist > alphaStartDistance) a = 1;
    else if (dist < alphaEndDistance) a = 0;
    else a = ratioInMinMax(dist, alphaStartDistance, alphaEndDistance);
    currentAlpha = a;
    setAlpha(a * currentMultiply);
}

void handAlphaController2::setAlpha(float value) {
    const bool isFade = value < 1;
    // The old flag is kept so that every material in the loop sees the change of mode.
    const bool wasFade = fade;
    fade = isFade;
    const float t = Engine::Mathf::Clamp01(value);
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Engine::SkinnedMeshRenderer* r = renderers_[i].get();
        if (!r) continue;
        if (!hasColorProperty_[i]) {
            // Exactly half still hides: with a fadeTerm of 15 and full distance alpha, 7 frames
            // hide and 8 show.
            r->gameObject().SetActive(value > 0.5f);
            continue;
        }
        std::vector<std::shared_ptr<Engine::Material>> materials = r->materials();
        // The second bound leaves alone materials added after Start, which have no stored colours.
        for (std::size_t k = 0; k < materials.size() && k < colorOne_[i].size(); ++k) {
            Engine::Material& m = *materials[k];
            if (isFade != wasFade) SetupMaterialWithBlendMode(m, isFade);
            const Color& one = colorOne_[i][k];
            const Color& zero = colorZero_[i][k];
            // Red, green and blue are equal in both colours, so just alpha moves: a stored alpha
            // of 0.8 at t = 0.5 gives 0.4.
            m.SetColor(propID_, Color(zero.r + (one.r - zero.r) * t, zero.g + (one.g - zero.g) * t,
                                      zero.b + (one.b - zero.b) * t, zero.a + (one.a - zero.a) * t));
        }
    }
}
