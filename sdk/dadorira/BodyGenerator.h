#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "platform/dadorira/ARBody.h"
#include "sdk/dadorira/BodySkeletonVisualiser.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Spawns a BodySkeletonVisualiser (from `bodySkeletonTemplate`, as a child) for every body the
// platform starts tracking while the session runs, and gives effect scenes their body data:
// neck and centre points of the tracked 3D bodies, the occlusion objects and their size.
// Main thread, once per frame.
//
// The AR camera the visualisers place points with is a field of the generator (ARCamera); the
// app facade's platform side sets it, a scene may set it in its file.
class BodyGenerator : public Engine::Component {
public:
    // Editor-set fields.
    std::string bodySkeletonTemplate;            // resource path; its root carries a BodySkeletonVisualiser
    Engine::Ref<Engine::Text> coordinateSystemText;  // optional
    bool bodySkeletonStartsVisible = false;
    bool BodyMaskEnabled = false;
    Engine::Ref<Engine::Camera> arCamera;

    static void DeclareFields(Engine::FieldList<BodyGenerator>& f) {
        f.Field("bodySkeletonTemplate", &BodyGenerator::bodySkeletonTemplate)
            .Field("coordinateSystemText", &BodyGenerator::coordinateSystemText)
            .Field("bodySkeletonStartsVisible", &BodyGenerator::bodySkeletonStartsVisible)
            .Field("BodyMaskEnabled", &BodyGenerator::BodyMaskEnabled)
            .Field("arCamera", &BodyGenerator::arCamera);
    }

    Engine::Camera* ARCamera() const { return arCamera.get(); }
    void ARCamera(Engine::Camera* camera) { arCamera = camera; }

    // World neck points of the TRACKING 3D-camera bodies, skipping those at the origin.
    std::vector<Engine::Vector3> AllBodyCenterPointList() const;
    // World centre points of the same bodies ((0, 0, 0) for a missing one).
    std::vector<Engine::Vector3> AllBodyCenterPoints() const;
    // The occlusion objects' transforms that still exist, in spawn order.
    std::vector<Engine::Transform*> BodyNeckOcclusion() const;
    void SetBodySize(float size);
    // keep = false: logs "clear body skeleton", destroys every visualiser and forgets them.
    void ClearSkeleton(bool keep);

    // The visualisers spawned and not cleared (some may have destroyed themselves).
    const std::vector<Engine::Ref<BodySkeletonVisualiser>>& SkeletonVisualisers() const { return skeletonVisualisers_; }

protected:
    void Start() override;
    void Update() override;

private:
    template <class F>
    void ForEachTracked3D(F&& f) const;

    std::vector<std::shared_ptr<Platform::DaDorira::ARBody>> bodies_;
    // The platform frame whose new bodies were spawned last: a frame seen again spawns nothing.
    std::int64_t spawnedFrameNs_ = -1;
    std::vector<Engine::Ref<BodySkeletonVisualiser>> skeletonVisualisers_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
