#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"
#include "sdk/dadorira/BodyMask.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The body sample scenes' mask slot and its uploader. A visualiser publishes the mask of the
// body it follows (a copy with its own size, taken in its frame step) and sets UseMask; the
// helper, after every frame step (late update, so the mask shown is this frame's whatever the
// order of the components), sets "_UseBodyMask" to UseMask, uploads a published mask into its
// texture and "_BodyMaskTex", and then clears UseMask, so a mask shows only in frames in which
// one was published. The depth point data reads the same slot. Main thread.
//
// The engine has no float textures: the confidences are uploaded as 8-bit texels (value x 255,
// BodyMask::ToByte), as the body generator's visualisers upload theirs.
class BodyMaskHelper : public Engine::Component {
public:
    static inline std::int32_t UseMask = 0;

    // Publishes `mask` (none: nothing) and sets UseMask to 1; together, so a reader never sees
    // the flag without its mask.
    static void Publish(std::shared_ptr<const BodyMask> mask);
    // The mask published last (it stays after UseMask is cleared; read it while UseMask >= 1).
    static std::shared_ptr<const BodyMask> PublishedMask() { return published_.load(); }
    // Back to nothing published (a new scene, tests).
    static void Reset();

    std::shared_ptr<Engine::Texture2D> maskTexture;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    static inline Engine::Published<const BodyMask> published_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
