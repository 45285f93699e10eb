#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

NLOHMANN_JSON_SERIALIZE_ENUM(RenderMode, {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                          {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                          {RenderMode::WorldSpace, "WorldSpace"}})

// The root of a UI tree. Its graphics (RawImage, ...) draw in hierarchy order, parents first:
// - ScreenSpaceOverlay: over the screen after every camera, canvases by sortingOrder; the
//   canvas covers the screen, one canvas unit = scaleFactor screen pixels.
// - ScreenSpaceCamera: drawn by `worldCamera` right after its renderers, on a plane
//   `planeDistance` in front of it that fills its view (overlay when the camera is missing).
// - WorldSpace: the canvas's RectTransform placed in the world by its Transform, drawn by
//   every camera that sees its layer.
// UI draws without depth test. A canvas inside another canvas belongs to the outer one.
// Main thread only.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;

    static void DeclareFields(FieldList<Canvas>& f) {
        f.Field("renderMode", &Canvas::renderMode)
            .Field("worldCamera", &Canvas::worldCamera)
            .Field("planeDistance", &Canvas::planeDistance)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("scaleFactor", &Canvas::scaleFactor);
    }

    // No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Size in canvas units of a screen-space canvas: its screen (or camera viewport) in
    // screen pixels / scaleFactor. A world-space canvas: its RectTransform's size.
    Vector2 size() const;
    // Root canvas space to world space: for an overlay canvas that is screen pixels (z = 0).
    Matrix4x4 canvasToWorldMatrix() const;
    // The camera it is drawn with, or null for an overlay.
    Camera* renderCamera() const;

    // Enabled root canvases on active objects, by sortingOrder (ties in enable order).
    static std::vector<Canvas*> rootCanvases();

protected:
    // Adds a RectTransform when the object has none (a canvas needs one).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t enableOrder_ = 0;
};

}  // namespace Engine
