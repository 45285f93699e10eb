#pragma once

namespace KvApp::SDK {

// What the app manager needs of the SDK facade's component on the "Prefabs/SDKManager"
// template: its one-time preparation. The facade (above the shell) implements it.
class ISDKManager {
public:
    virtual ~ISDKManager() = default;
    // Prepares the SDK object once; called by AppManager::LoadSdk on Android only.
    virtual void Init() = 0;
};

}  // namespace KvApp::SDK
