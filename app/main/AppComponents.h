#pragma once

namespace KvApp {

// Registers every component type the app's scenes and templates may name (engine, SDK and
// app layers). Called once at start-up, before the first scene loads.
void RegisterAppComponents();

}  // namespace KvApp
