#pragma once

namespace KvApp::SDK {

// Registers the facade's component types under their scene-file names.
void RegisterSdkFacadeComponents();

}  // namespace KvApp::SDK
