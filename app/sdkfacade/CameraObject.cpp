#include "app/sdkfacade/CameraObject.h"

namespace KvApp::SDK {

void CameraObject::StartStream() {
    if (auto* rotate = objectRotate.get()) rotate->StartStream();
}

void CameraObject::CloseStream() {
    if (auto* rotate = objectRotate.get()) rotate->CloseStream();
    for (auto* list : {&handModel, &handSkeleton})
        for (const auto& entry : *list)
            if (auto* object = entry.get(); object && object->activeSelf()) object->SetActive(false);
    if (auto* mesh = tofMeh.get()) mesh->gameObject().SetActive(false);
}

}  // namespace KvApp::SDK
