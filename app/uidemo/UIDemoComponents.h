#pragma once

namespace KvApp {

// Registers the UI demo's component ("KvApp::UIDemo") and the methods its scene binds.
void RegisterUIDemoComponents();

}  // namespace KvApp
