#pragma once

#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Draws the hand manager's newest 19 points per hand over the depth picture: a transparent
// texture of the ToF picture's size on this object's RawImage (a child stretched over the
// depth view, so it turns and fits with it), one dot per seen point, the right hand blue, the
// left hand orange. Main thread, once per frame.
class HandPointsImage : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<HandPointsImage>& f) { (void)f; }

protected:
    void Update() override;

private:
    std::shared_ptr<Engine::Texture2D> texture_;
};

}  // namespace KvApp
