/*
 * Fills the build text once in Awake from a packaged resource and offers a reader for device
 * files; in both, a failed read becomes an empty string.
 */
#include "sdk/dadorira/sample/BuildInfo.h"

#include "engine/core/DeviceFiles.h"
#include "engine/core/Resources.h"

namespace Vantrix::V0::DaDorira::Sample {

std::string BuildInfo::ReadText(const std::string& path) {
    return Engine::DeviceFiles::ReadAllText(path).value_or(std::string());
}

void BuildInfo::Awake() {
    const std::string text = Engine::Resources::LoadText(kResource).value_or(std::string());
    if (buildText) buildText->text = "Build Version: " + text;
}

}  // namespace Vantrix::V0::DaDorira::Sample
