#include "platform/android/AndroidHost.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"

namespace Platform::Android {

using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

AndroidHost::AndroidHost(AndroidHostConfig config) : config_(std::move(config)) {
    for (const auto& [name, behaviour] : config_.permissions) permissions_[name].behaviour = behaviour;

    auto build = std::make_shared<HostObject>("android.os.Build");
    build->AddField("MODEL", [this] { return JavaValue(config_.model); });
    AddClass(build);

    auto appInfo = std::make_shared<HostObject>("android.content.pm.ApplicationInfo");
    appInfo->AddField("nativeLibraryDir", [] { return JavaValue(Engine::Application::nativeLibraryDir()); });
    appInfo->AddField("packageName", [] { return JavaValue(Engine::Application::identifier()); });

    auto packageManager = std::make_shared<HostObject>("android.content.pm.PackageManager");
    packageManager->AddMethod("getApplicationInfo", [appInfo](const JavaArgs& args) {
        const auto& pkg = HostObject::Arg<std::string>(args, 0, "getApplicationInfo");
        HostObject::Arg<std::int32_t>(args, 1, "getApplicationInfo");
        if (pkg != Engine::Application::identifier())
            throw Engine::Android::AndroidJavaException(
                "android.content.pm.PackageManager$NameNotFoundException: " + pkg);
        return JavaValue(std::shared_ptr<Engine::Android::IJavaObject>(appInfo));
    });

    auto context = std::make_shared<HostObject>("android.content.Context");
    context->AddMethod("getPackageManager", [packageManager](const JavaArgs&) {
        return JavaValue(std::shared_ptr<Engine::Android::IJavaObject>(packageManager));
    });
    context->AddMethod("getPackageName",
                       [](const JavaArgs&) { return JavaValue(Engine::Application::identifier()); });

    activity_ = std::make_shared<HostObject>("com.kvar.ar.MainActivity");
    activity_->AddMethod("getApplicationContext", [context](const JavaArgs&) {
        return JavaValue(std::shared_ptr<Engine::Android::IJavaObject>(context));
    });
    activity_->AddMethod("getPackageName",
                         [](const JavaArgs&) { return JavaValue(Engine::Application::identifier()); });
}

std::optional<AndroidHostConfig> AndroidHost::LoadConfig(std::string& error) {
    AndroidHostConfig config;
    const std::string path(kConfigPath);
    auto text = Engine::DeviceFiles::ReadAllText(path);
    if (!text) return config;
    auto fail = [&](const std::string& field, const std::string& why) {
        error = path + ": " + field + ": " + why;
        return std::nullopt;
    };
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("(file)", "not a JSON object");
    if (j.contains("model")) {
        if (!j["model"].is_string()) return fail("model", "must be a string");
        config.model = j["model"].get<std::string>();
    }
    if (j.contains("dialogPausesApp")) {
        if (!j["dialogPausesApp"].is_boolean()) return fail("dialogPausesApp", "must be true or false");
        config.dialogPausesApp = j["dialogPausesApp"].get<bool>();
    }
    if (j.contains("permissions")) {
        const auto& perms = j["permissions"];
        if (!perms.is_object()) return fail("permissions", "must be an object");
        static const std::map<std::string, PermissionScript> kScripts = {
            {"granted", PermissionScript::Granted},
            {"grantedAfterRequest", PermissionScript::GrantedAfterRequest},
            {"refused", PermissionScript::Refused},
            {"refusedForGood", PermissionScript::RefusedForGood},
        };
        for (const auto& [name, value] : perms.items()) {
            std::string field = "permissions." + name;
            PermissionBehaviour b;
            std::string script = value.is_string() ? value.get<std::string>()
                                 : value.is_object() && value.contains("script") &&
                                         value["script"].is_string()
                                     ? value["script"].get<std::string>()
                                     : std::string();
            auto it = kScripts.find(script);
            if (it == kScripts.end())
                return fail(field, "script must be granted, grantedAfterRequest, refused or refusedForGood");
            b.script = it->second;
            if (value.is_object() && value.contains("checksUntilGranted")) {
                const auto& n = value["checksUntilGranted"];
                if (!n.is_number_integer() || n.get<int>() < 0)
                    return fail(field + ".checksUntilGranted", "must be a whole number >= 0");
                b.checksUntilGranted = n.get<int>();
            }
            config.permissions[name] = b;
        }
    }
    return config;
}

void AndroidHost::AddClass(std::shared_ptr<HostObject> cls) {
    std::string name = cls->ClassName();
    classes_[name] = std::move(cls);
}

AndroidHost::PermissionState& AndroidHost::State(std::string_view permission) {
    auto it = permissions_.find(permission);
    if (it == permissions_.end()) it = permissions_.emplace(std::string(permission), PermissionState{}).first;
    return it->second;
}

int AndroidHost::RequestCount(std::string_view permission) const {
    auto it = permissions_.find(permission);
    return it == permissions_.end() ? 0 : it->second.requests;
}

int AndroidHost::CheckCount(std::string_view permission) const {
    auto it = permissions_.find(permission);
    return it == permissions_.end() ? 0 : it->second.checks;
}

std::shared_ptr<Engine::Android::IJavaObject> AndroidHost::FindClass(std::string_view name) {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

std::shared_ptr<Engine::Android::IJavaObject> AndroidHost::CurrentActivity() { return activity_; }

bool AndroidHost::HasPermission(std::string_view permission) {
    auto& s = State(permission);
    ++s.checks;
    switch (s.behaviour.script) {
        case PermissionScript::Granted: return true;
        case PermissionScript::GrantedAfterRequest:
            if (s.requests == 0) return false;
            return s.checksSinceRequest++ >= s.behaviour.checksUntilGranted;
        case PermissionScript::Refused:
        case PermissionScript::RefusedForGood: return false;
    }
    return false;
}

void AndroidHost::RequestPermissions(const std::vector<std::string>& permissions) {
    bool dialog = false;
    for (const auto& name : permissions) {
        auto& s = State(name);
        bool showsDialog = !(s.behaviour.script == PermissionScript::RefusedForGood && s.requests > 0);
        if (s.behaviour.script == PermissionScript::Granted) showsDialog = false;
        ++s.requests;
        dialog |= showsDialog;
    }
    if (dialog && config_.dialogPausesApp && pauseHook_) {
        pauseHook_(true);
        pauseHook_(false);
    }
}

}  // namespace Platform::Android
