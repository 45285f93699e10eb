#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "sdk/markrecog/HandBrush.h"
#include "sdk/markrecog/LineMarkRenderer.h"

namespace KvarTools {

// The recognition side of the hand brush, as the Draw scene wires it: a brush at the origin
// whose recognition renderer is a white line on the mark layer, and an orthographic camera at
// the origin looking along +z that renders only that layer into a square render texture. A
// stroke's fingertip points (hand coordinates: metres, x right, y up, z away from the camera)
// go through the brush's point filter and the line renderer, and the camera's picture is read
// back as HandDraw reads its line camera. Needs a booted player (main thread).
class MarkRig {
public:
    static constexpr int kPictureSize = 256;
    static constexpr float kHalfView = 0.15f;     // metres: the picture spans 0.3 m
    static constexpr float kLineWidth = 0.012f;   // metres
    static constexpr float kDepth = 0.6f;         // of the fingertip, metres
    // Scenario hands draw around this height (hand coordinates, metres): the hand below the
    // fingertip then stays in the depth camera's view; the camera of a rig for such a hand
    // looks from there.
    static constexpr float kDrawCentreY = 0.03f;
    static constexpr int kMarkLayer = 8;

    // The camera looks from (0, centreY, 0).
    explicit MarkRig(float centreY = 0.0f);
    ~MarkRig();
    MarkRig(const MarkRig&) = delete;
    MarkRig& operator=(const MarkRig&) = delete;

    // Draws one stroke (its points in drawing order) and returns the camera's picture.
    std::shared_ptr<Engine::Texture2D> Picture(const std::vector<Engine::Vector3>& points);
    // The picture of the camera's target as it stands (after the frame rendered it).
    std::shared_ptr<Engine::Texture2D> ReadPicture() const;

    Vantrix::V0::MarkRecog::HandBrush* brush() const { return brush_; }
    Engine::Camera* camera() const { return camera_; }

private:
    Engine::GameObject* root_ = nullptr;
    Vantrix::V0::MarkRecog::HandBrush* brush_ = nullptr;
    Engine::Camera* camera_ = nullptr;
};

}  // namespace KvarTools
