#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Vantrix::V0::DaDorira::Sample {

// Shows "Build Version: " and the packaged text resource "BuildDateTime" (written by the build)
// in `buildText` when created. Main thread only.
class BuildInfo : public Engine::Component {
public:
    static constexpr const char* kResource = "BuildDateTime";

    Engine::Ref<Engine::Text> buildText;

    static void DeclareFields(Engine::FieldList<BuildInfo>& f) { f.Field("buildText", &BuildInfo::buildText); }

    // The whole text of the file at the device path `path`; empty when it cannot be read.
    static std::string ReadText(const std::string& path);

protected:
    void Awake() override;
};

}  // namespace Vantrix::V0::DaDorira::Sample
