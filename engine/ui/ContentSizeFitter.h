#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Makes its element as large as its content asks for along the chosen axes (a scroll list's
// content grows with its entries). Applied by the canvas's layout pass. Main thread only.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void DeclareFields(FieldList<ContentSizeFitter>& f) {
        f.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
            .Field("verticalFit", &ContentSizeFitter::verticalFit);
    }
};

NLOHMANN_JSON_SERIALIZE_ENUM(ContentSizeFitter::FitMode,
                             {{ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                              {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}})

}  // namespace Engine
