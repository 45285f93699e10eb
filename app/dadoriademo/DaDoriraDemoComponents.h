#pragma once

namespace KvApp {

// Registers "KvApp::PlaneTapDemo" and "KvApp::TrackablesReport". Called by RegisterAppComponents.
void RegisterDaDoriraDemoComponents();

}  // namespace KvApp
