/*
 * Copies the anchor's pose to the object's transform on each update; without an anchor the
 * transform is left alone.
 */
#include "sdk/dadorira/sample/DaDoriraAnchoredObject.h"

#include "engine/scene/Transform.h"

namespace Vantrix::V0::DaDorira::Sample {

void DaDoriraAnchoredObject::Update() {
    if (!anchor) return;
    const auto& pose = anchor->GetPose();
    transform().position(pose.position);
    transform().rotation(pose.rotation);
}

}  // namespace Vantrix::V0::DaDorira::Sample
