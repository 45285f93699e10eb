/*
 * Builds a small scene of a line, a brush and a camera under one root and turns strokes into
 * pictures. Points go into the brush, which draws them with the line; the camera renders into its
 * texture, and ReadPicture reads that back. Picture runs the whole path in one call, while a
 * caller that drives the brush through player frames calls ReadPicture after a frame has rendered.
 */
#include "tools/marktrainer/MarkRig.h"

#include "engine/lines/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureReadback.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "sdk/markrecog/MarkCamera.h"

namespace KvarTools {

using namespace Vantrix::V0::MarkRecog;

MarkRig::MarkRig(float centreY) {
    root_ = Engine::GameObject::Create("Mark Rig");
    Engine::GameObject* line = Engine::GameObject::Create("Mark Line", &root_->transform());
    line->layer(kMarkLayer);
    auto* renderer = line->AddComponent<Engine::LineRenderer>();
    renderer->sharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/VertexColor")));
    renderer->startWidth = renderer->endWidth = kLineWidth;
    line->AddComponent<LineMarkRenderer>();

    Engine::GameObject* brush = Engine::GameObject::Create("Mark Brush", &root_->transform());
    brush_ = brush->AddComponent<HandBrush>();
    brush_->rendererForRecognition = line;
    brush_->markRendererForRecog = line->GetComponent<LineMarkRenderer>();

    Engine::GameObject* cam = Engine::GameObject::Create("Mark Camera", &root_->transform());
    cam->transform().position({0, centreY, 0});
    camera_ = cam->AddComponent<Engine::Camera>();
    camera_->orthographic = true;
    // Half the view's height: 0.3 m over 256 pixels is about 1.2 mm a pixel, so the 12 mm line is
    // about 10 pixels wide.
    camera_->orthographicSize = kHalfView;
    camera_->nearClipPlane = 0.01f;
    camera_->farClipPlane = 5.0f;
    camera_->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera_->backgroundColor = Engine::Color(0, 0, 0, 0);
    // One bit per layer: the line object must stay on kMarkLayer to be seen.
    camera_->cullingMask = 1 << kMarkLayer;
    camera_->depth = -10;
    camera_->targetTexture = std::make_shared<Engine::RenderTexture>(kPictureSize, kPictureSize, 24);
    cam->AddComponent<MarkCamera>();
}

// Pointers got from brush() and camera() must not be used after this.
MarkRig::~MarkRig() {
    if (root_) Engine::Object::DestroyImmediate(root_);
}

std::shared_ptr<Engine::Texture2D> MarkRig::Picture(const std::vector<Engine::Vector3>& points) {
    brush_->StartDrawing();
    for (const Engine::Vector3& p : points) brush_->DrawNewPoint(p);
    brush_->StopDrawing();
    // Rendered directly, because no player frame runs between the stroke and the reading.
    camera_->Render();
    return ReadPicture();
}

std::shared_ptr<Engine::Texture2D> MarkRig::ReadPicture() const {
    return Engine::RenderTextureReadback::Read(*camera_->targetTexture, Engine::TextureFormat::ARGB32);
}

}  // namespace KvarTools
