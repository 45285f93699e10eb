/*
 * Answers the engine's Java calls and permission requests from a scripted config. The constructor
 * copies the scripted permissions into per-permission states and builds the classes and the
 * activity that app code looks up. HasPermission and RequestPermissions work on the same states: a
 * request counts the dialogs it shows, and a later check may depend on that count. A request that
 * shows a dialog can also call the pause hook, with true and then false, either from a task posted
 * to the main synchronisation context or within the call itself.
 */
#include "platform/android/AndroidHost.h"

#include "engine/core/Application.h"
#include "engine/core/DeviceScript.h"
#include "engine/runtime/SynchronizationContext.h"

namespace Platform::Android {
namespace {

// "android.permission.CAMERA": a package prefix and an upper-case name.
bool IsPermissionName(std::string_view name) {
    constexpr std::string_view kPrefix = "android.permission.";
    // The bare prefix is refused too, as at least one character must follow it.
    if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) return false;
    for (char c : name.substr(kPrefix.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The script's object read into a config; throws JsonFieldError for a bad value.
AndroidHostConfig ReadConfig(const Engine::JsonReader& root) {
    static const std::map<std::string, PermissionScript, std::less<>> kScripts = {
        {"granted", PermissionScript::Granted},
        {"grantedAfterRequest", PermissionScript::GrantedAfterRequest},
        {"refused", PermissionScript::Refused},
        {"refusedForGood", PermissionScript::RefusedForGood},
    };
    AndroidHostConfig config;
    // A new key has to be listed here as well as read below, since unknown keys are errors.
    root.ExpectObject({"model", "dialogPausesApp", "permissions", "freeSpaceBytes"});
    config.model = root.StringOr("model", "");
    config.dialogPausesApp = root.BoolOr("dialogPausesApp", true);
    // An absent key leaves the value unset, which is not the same as 0, a valid figure for a full
    // phone.
    if (auto free = root.Optional("freeSpaceBytes"))
        config.freeSpaceBytes = free->Integer(0, std::int64_t{1} << 53);
    if (auto perms = root.Optional("permissions")) {
        if (!perms->IsObject()) perms->Fail("must be an object");
        for (const auto& item : perms->Raw().items()) {
            const Engine::JsonReader entry = perms->Field(item.key());
            if (!IsPermissionName(item.key()))
                entry.Fail("is not a full permission name (such as android.permission.CAMERA)");
            PermissionBehaviour b;
            // An entry is either the script's name, as in "refused", or an object such as
            // {"script": "grantedAfterRequest", "checksUntilGranted": 2}. `script` starts as the
            // entry itself and moves to the inner field for the object form.
            std::optional<Engine::JsonReader> script = entry;
            if (entry.IsObject()) {
                entry.ExpectObject({"script", "checksUntilGranted"});
                script = entry.Field("script");
                if (auto n = entry.Optional("checksUntilGranted"))
                    b.checksUntilGranted = static_cast<int>(n->Integer(0, 1000000));
            }
            // The names given to OneOf must all be keys of kScripts, because at() throws
            // std::out_of_range for one that is not.
            b.script = kScripts.at(
                script->OneOf({"granted", "grantedAfterRequest", "refused", "refusedForGood"}));
            config.permissions[item.key()] = b;
        }
    }
    return config;
}

}  // namespace

using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

AndroidHost::AndroidHost(AndroidHostConfig config) : config_(std::move(config)) {
    for (const auto& [name, behaviour] : config_.permissions) permissions_[name].behaviour = behaviour;

    auto build = std::make_shared<HostObject>("android.os.Build");
    build->AddField("MODEL", [this] { return JavaValue(config_.model); });
    AddClass(build);

    // This object, the package manager and the context aren't registered as classes. Each is kept
    // alive by the lambda that returns it: the activity's method holds the context, which holds
    // the package manager, which holds this.
    auto appInfo = std::make_shared<HostObject>("android.content.pm.ApplicationInfo");
    appInfo->AddField("nativeLibraryDir", [] { return JavaValue(Engine::Application::nativeLibraryDir()); });
    appInfo->AddField("packageName", [] { return JavaValue(Engine::Application::identifier()); });

    auto packageManager = std::make_shared<HostObject>("android.content.pm.PackageManager");
    packageManager->AddMethod("getApplicationInfo", [appInfo](const JavaArgs& args) {
        const auto& pkg = HostObject::Arg<std::string>(args, 0, "getApplicationInfo");
        // The flags argument is fetched, but its value has no effect on the result.
        HostObject::Arg<std::int32_t>(args, 1, "getApplicationInfo");
        // The app's own package is the only one known; another name throws, as Android does for a
        // package that isn't installed.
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
    // Comes after activity_ is created, because Install adds runOnUiThread to it.
    alerts_.Install([this](std::shared_ptr<HostObject> cls) { AddClass(std::move(cls)); }, *activity_);
}

std::optional<AndroidHostConfig> AndroidHost::LoadConfig(std::string& error) {
    return Engine::DeviceScript::Load<AndroidHostConfig>(kConfigPath, kMaxConfigBytes, &ReadConfig, error);
}

std::optional<AndroidHostConfig> AndroidHost::ParseConfig(std::string_view text,
                                                          const std::string& source,
                                                          std::string& error) {
    return Engine::DeviceScript::Parse<AndroidHostConfig>(text, source, &ReadConfig, error);
}

// A class with the same name replaces the earlier one; callers that still hold the earlier object
// keep it alive.
void AndroidHost::AddClass(std::shared_ptr<HostObject> cls) {
    std::string name = cls->ClassName();
    classes_[name] = std::move(cls);
}

// Makes a Granted entry on first use, so unlisted permissions get their counts too. References
// stay valid while others are added, as std::map doesn't move its elements. The const queries
// below use find and add nothing.
AndroidHost::PermissionState& AndroidHost::State(std::string_view permission) {
    auto it = permissions_.find(permission);
    if (it == permissions_.end()) it = permissions_.emplace(std::string(permission), PermissionState{}).first;
    return it->second;
}

int AndroidHost::RequestCount(std::string_view permission) const {
    auto it = permissions_.find(permission);
    return it == permissions_.end() ? 0 : it->second.requests;
}

PermissionScript AndroidHost::ScriptOf(std::string_view permission) const {
    auto it = permissions_.find(permission);
    return it == permissions_.end() ? PermissionScript::Granted : it->second.behaviour.script;
}

// Requests dropped while another dialog was showing don't count here, though RequestCount includes
// them.
bool AndroidHost::DialogShown(std::string_view permission) const {
    auto it = permissions_.find(permission);
    return it != permissions_.end() && it->second.dialogs > 0;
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
            // Checks made before the first dialog don't count towards the grant.
            if (s.dialogs == 0) return false;
            // Compares first and counts afterwards: with checksUntilGranted 2, the first two
            // checks after the dialog see 0 and 1 and fail, and the third sees 2 and passes. With
            // 0 the first check passes. A further request doesn't restart the count.
            return s.checksSinceRequest++ >= s.behaviour.checksUntilGranted;
        case PermissionScript::Refused:
        case PermissionScript::RefusedForGood: return false;
    }
    return false;
}

void AndroidHost::RequestPermissions(const std::vector<std::string>& permissions) {
    const bool ignored = dialogShowing_;  // Android drops a request while its dialog shows
    bool dialog = false;
    for (const auto& name : permissions) {
        auto& s = State(name);
        ++s.requests;
        if (ignored) continue;
        // Read before the count goes up, so a RefusedForGood permission shows its dialog on the
        // first request (0 dialogs so far) and none on the second.
        const bool askedBefore = s.dialogs > 0;
        const bool showsDialog =
            s.behaviour.script != PermissionScript::Granted &&
            !(s.behaviour.script == PermissionScript::RefusedForGood && askedBefore);
        if (showsDialog) ++s.dialogs;
        dialog |= showsDialog;
    }
    if (!dialog) return;
    // Counts one per request, however many permissions it holds: asking for two refused ones adds
    // 1 here and 1 to each permission's own count.
    ++dialogs_;
    if (!config_.dialogPausesApp || !pauseHook_) return;  // answered without leaving the app
    // Set before the task is posted, so requests made until it runs are already ignored.
    dialogShowing_ = true;
    // The queued task holds the host weakly: it doesn't prolong the host's life and does nothing
    // once the host is gone.
    auto trip = [host = weak_from_this()] {
        auto self = host.lock();
        if (!self) return;
        if (self->pauseHook_) self->pauseHook_(true);
        // Cleared between the two calls: a request made by the hook on the way to the background
        // is still ignored, while one made on return can show a dialog. The hook is tested each
        // time because it may have been replaced or emptied since the request.
        self->dialogShowing_ = false;
        if (self->pauseHook_) self->pauseHook_(false);
    };
    auto context = Engine::SynchronizationContext::Main();
    // A host not owned by a shared_ptr has an expired weak pointer. A posted task could never lock
    // it and dialogShowing_ would stay true, so the trip is made at once instead.
    if (context && !weak_from_this().expired()) {
        context->Post(std::move(trip));
    } else {
        dialogShowing_ = false;
        pauseHook_(true);
        pauseHook_(false);
    }
}

}  // namespace Platform::Android
