/*
 * Sets the app's frame rate when the hub is created, reports readiness through a callback, and
 * builds the SDK object under the hub. The guard in LoadSdk is the object itself, kept only after
 * a successful build, so a failed load can be tried again.
 */
#include "app/shell/AppManager.h"

#include "app/shell/ISDKManager.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Template.h"

namespace Common::Manager {

void AppManager::Awake() { Engine::Time::targetFrameRate(30); }

void AppManager::Init(std::function<void()> onDone,
                      std::function<void(const std::string&)> onError) {
    (void)onError;  // the localisation file's load is the step that can fail; it comes with it
    if (isInitialized) {
        if (onDone) onDone();
        return;
    }
    // The callback runs while isInitialized is still false, so a nested Init from inside it takes
    // this same path.
    if (onDone) onDone();
    isInitialized = true;
}

void AppManager::LoadSdk() {
    if (sdkObject_) return;  // created once
    std::string error;
    auto tmpl = Engine::Template::Load(kSdkTemplate, error);
    if (!tmpl) {
        Engine::Console::LogError("AppManager: no SDK object: " + error);
        return;
    }
    Engine::GameObject* sdk = tmpl->Instantiate(&transform());
    if (!sdk) return;  // logged by the template
    sdk->name("SDKManager");
    sdkObject_ = sdk;
    auto* facade = sdk->GetComponent<KvApp::SDK::ISDKManager>();
    // The facade is found by its interface; the cross-cast reaches the component behind it, which
    // the reference and the enabled flag need. No facade gives null here too.
    auto* component = dynamic_cast<Engine::Component*>(facade);
    sdkManager = component;
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        if (facade) facade->Init();
        return;
    }
    if (component) component->enabled(false);
    sdk->SetActive(false);
}

}  // namespace Common::Manager
