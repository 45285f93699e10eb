#pragma once

namespace KvApp {

// Registers "KvApp::MarkersReport", "KvApp::PlaneTapDemo" and "KvApp::TrackablesReport". Called by RegisterAppComponents.
void RegisterDaDoriraDemoComponents();

}  // namespace KvApp
