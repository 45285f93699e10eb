#include "sdk/dadorira/sample/SceneMeshARController.h"

#include "sdk/dadorira/sample/WorldARController.h"

namespace Preview {

void SceneMeshARController::Update() { WorldARController::PlaceLogo(std::string(), pointLogoTemplate, logoAnchors_); }

}  // namespace Preview
