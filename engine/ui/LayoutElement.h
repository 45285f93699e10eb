#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Sizes a layout group gives an element instead of what its content asks for (-1: ask the
// content); `ignoreLayout` leaves the element where it is. Main thread only.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    static void DeclareFields(FieldList<LayoutElement>& f) {
        f.Field("ignoreLayout", &LayoutElement::ignoreLayout)
            .Field("minWidth", &LayoutElement::minWidth)
            .Field("minHeight", &LayoutElement::minHeight)
            .Field("preferredWidth", &LayoutElement::preferredWidth)
            .Field("preferredHeight", &LayoutElement::preferredHeight)
            .Field("flexibleWidth", &LayoutElement::flexibleWidth)
            .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    }
};

}  // namespace Engine
