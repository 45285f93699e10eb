/*
 * Forwards stream start and stop to the orientation keeper, and on stop hides the hands and mesh,
 * which StartStream does not show again.
 */
#include "app/sdkfacade/CameraObject.h"

namespace KvApp::SDK {

void CameraObject::StartStream() {
    if (auto* rotate = objectRotate.get()) rotate->StartStream();
}

void CameraObject::CloseStream() {
    if (auto* rotate = objectRotate.get()) rotate->CloseStream();
    // Unset entries and hands already hidden are skipped.
    for (const auto& entry : handModel)
        if (entry && entry->gameObject().activeSelf()) entry->gameObject().SetActive(false);
    for (const auto& entry : handSkeleton)
        if (entry && entry->gameObject().activeSelf()) entry->gameObject().SetActive(false);
    if (auto* mesh = tofMeh.get()) mesh->gameObject().SetActive(false);
}

}  // namespace KvApp::SDK
