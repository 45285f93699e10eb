#pragma once

#include "engine/scene/FieldList.h"
#include "sdk/markrecog/LineMarkRenderer.h"

namespace Vantrix::V0::MarkRecog::Sample {

// The sample's line renderer: LineMarkRenderer that draws only while its component is active
// and enabled, and with useLocalSpace takes points into its object's local space first (for a
// line renderer that does not use world space). Main thread.
class LineRendering : public LineMarkRenderer {
public:
    bool useLocalSpace = false;

    static void DeclareFields(Engine::FieldList<LineRendering>& f) {
        f.Field("useLocalSpace", &LineRendering::useLocalSpace);
    }

    void StartDrawing() override;
    void UpdateDrawing(const Engine::Vector3& newPoint) override;
};

}  // namespace Vantrix::V0::MarkRecog::Sample
