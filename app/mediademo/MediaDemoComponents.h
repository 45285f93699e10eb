#pragma once

namespace KvApp {

// Registers the engine demo's media components ("KvApp::ArchiveSceneLoader",
// "KvApp::AudioLevelReport", "KvApp::PhysicsDemoReport"). Called by RegisterAppComponents.
void RegisterMediaDemoComponents();

}  // namespace KvApp
