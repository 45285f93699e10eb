#pragma once

#include <memory>

#include "app/sdkfacade/MarkResult.h"
#include "engine/render/Material.h"

namespace KvApp::SDK {

// What the facade needs of the air-drawing component on the SDK object: the recognised mark
// of the drawn line, the line's material and width, and clearing it. Main thread.
class IHandDraw {
public:
    virtual ~IHandDraw() = default;
    virtual MarkResult CheckResult() = 0;
    virtual void SetDrawLine(std::shared_ptr<Engine::Material> material) = 0;
    virtual void SetLineWidth(float width) = 0;
    virtual void ClearLine() = 0;
};

}  // namespace KvApp::SDK
