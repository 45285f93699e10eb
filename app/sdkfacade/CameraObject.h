#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/handmodel/HandModel.h"
#include "sdk/handmodel/RealHandModel.h"
#include "sdk/mesh/DynamicMesh.h"
#include "sdk/tof/ReorientRelativeColorCamera.h"

namespace KvApp::SDK {

// The scene objects the depth-SDK utilities switch: hand skeletons, rigged hand models, the
// ToF mesh and the colour camera's orientation keeper. Main thread only.
class CameraObject : public Engine::Component {
public:
    // Editor-set; the depth-SDK utilities fill an empty hand list with the scene's components of
    // that type when they first switch it.
    std::vector<Engine::Ref<Vantrix::V0::Hand::HandModel>> handSkeleton;
    std::vector<Engine::Ref<Vantrix::V0::Hand::RealHandModel>> handModel;
    Engine::Ref<Vantrix::V0::Mesh::DynamicMesh> tofMeh;
    Engine::Ref<Vantrix::V0::Tof::ReorientRelativeColorCamera> objectRotate;

    static void DeclareFields(Engine::FieldList<CameraObject>& f) {
        f.Field("handSkeleton", &CameraObject::handSkeleton)
            .Field("handModel", &CameraObject::handModel)
            .Field("tofMeh", &CameraObject::tofMeh)
            .Field("objectRotate", &CameraObject::objectRotate);
    }

    // First in the facade's start: the colour camera's view follows the screen.
    void StartStream();
    // Stops that, then hides the active hand models, then the active hand skeletons, then the
    // ToF mesh.
    void CloseStream();
};

}  // namespace KvApp::SDK
