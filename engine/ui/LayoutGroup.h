#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/TextTypes.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RectOffset, left, right, top, bottom)

// Lines up the active children of its element in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup) inside `padding`, `spacing` apart, aligned by childAlignment. With
// childControlWidth / Height it sizes the children (their preferred size, stretched to fill
// when childForceExpand...), otherwise they keep their sizes. Applied by the canvas's layout
// pass each frame before drawing. Main thread only.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    template <class T>
    static void DeclareGroupFields(FieldList<T>& f) {
        f.Field("padding", &LayoutGroup::padding)
            .Field("spacing", &LayoutGroup::spacing)
            .Field("childAlignment", &LayoutGroup::childAlignment)
            .Field("childControlWidth", &LayoutGroup::childControlWidth)
            .Field("childControlHeight", &LayoutGroup::childControlHeight)
            .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
            .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
    }

    bool vertical() const { return vertical_; }

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    static void DeclareFields(FieldList<HorizontalLayoutGroup>& f) { DeclareGroupFields(f); }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    static void DeclareFields(FieldList<VerticalLayoutGroup>& f) { DeclareGroupFields(f); }
};

}  // namespace Engine
