#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARAugmentedImage.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The box on one recognised picture, spawned by the MarkerGenerator from its template: while
// `Image` is tracked it sits at the picture's centre pose, scaled to (extent X, mean of the
// extents, extent Z), with its renderer on; otherwise its renderer is off. Its renderer is the
// first one on its object or below. Main thread, once per frame.
class MarkerVisualiser : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<MarkerVisualiser>&) {}

    // The picture shown; none: hidden.
    std::shared_ptr<Platform::DaDorira::ARAugmentedImage> Image;

    // The scale a marker takes on a picture of these extents (metres).
    static Engine::Vector3 ScaleFor(float extentX, float extentZ) {
        return {extentX, (extentX + extentZ) * 0.5f, extentZ};
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Renderer* renderer_ = nullptr;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
