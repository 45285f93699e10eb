#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderJson.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "sdk/markrecog/MarkRotateShader.h"

namespace Vantrix::V0::MarkRecog {

// Turns what the camera on its object renders by the device's rotation, for recognition: after
// the frame is rendered, the camera's target texture is copied through `mat`, whose shader
// gets the rotation in degrees as "_Angle" (with the mark camera's own shader, quarter turns of
// a square picture move whole texels, the same bytes as the shader gives, without sampling).
// The camera needs a target texture; without one nothing is turned. Main thread.
class MarkCamera : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> mat;
    std::string shader = MarkRotateShader::Name;  // editor: the material's shader when mat is unset
    std::int32_t imageRotation = 0;

    static void DeclareFields(Engine::FieldList<MarkCamera>& f) {
        f.Field("mat", &MarkCamera::mat).Field("shader", &MarkCamera::shader);
    }

    void UpdateRotation();
    void OnDeviceOrientationChanged(std::int32_t previous, std::int32_t current);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnEndOfFrame() override;

private:
    // Turns a square picture counter-clockwise by quarter turns, in place.
    void TurnQuarters(Engine::RenderTexture& picture, int quarters);
    std::vector<std::uint8_t> turned_;
};

}  // namespace Vantrix::V0::MarkRecog
