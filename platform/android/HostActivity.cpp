/*
 * Answers the Java calls the app makes to its own activity. Install must run first: it registers
 * lambdas on the host, which read the arguments and do the work or forward it to private methods.
 * A permission request goes from RequestAllPermission through the host's dialog to Answer, which
 * picks one message for Send. The file calls check their phone paths before they write and turn
 * failures into Java-style exceptions.
 */
#include "platform/android/HostActivity.h"

#include <sys/statvfs.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/SafeDirectory.h"
#include "engine/runtime/SynchronizationContext.h"
#include "platform/android/Mp4Concat.h"

namespace Platform::Android {
namespace {

using Engine::Android::AndroidJavaException;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

// Puts the Java class name in front of the message. Being noreturn, it lets callers use a value
// right after the check that throws when it is absent.
[[noreturn]] void Throw(const std::string& type, const std::string& message) {
    throw AndroidJavaException(type + ": " + message);
}

// A phone path the activity may read or replace: it resolves under the device root and no
// part of it is a symbolic link.
std::filesystem::path CheckedPath(const std::string& phonePath, const char* method) {
    auto host = Engine::DeviceStorage::Resolve(phonePath);
    if (!host) Throw("java.lang.IllegalArgumentException", std::string(method) + ": bad path " + phonePath);
    if (Engine::DeviceFiles::PathHasSymlink(phonePath))
        Throw("java.io.IOException", std::string(method) + ": " + phonePath + " passes through a symbolic link");
    return *host;
}

}  // namespace

std::vector<std::string> HostActivity::DefaultPermissions() {
    return {"android.permission.CAMERA", "android.permission.RECORD_AUDIO",
            "android.permission.WRITE_EXTERNAL_STORAGE"};
}

// The constructor is private, out of make_shared's reach, hence the plain new. Host and activity
// hold each other weakly, so the caller must keep the returned pointer: once it is dropped, a call
// throws IllegalStateException instead of using a dead object.
std::shared_ptr<HostActivity> HostActivity::Install(const std::shared_ptr<AndroidHost>& host,
                                                    std::vector<std::string> neededPermissions) {
    std::shared_ptr<HostActivity> self(new HostActivity(host, std::move(neededPermissions)));
    std::weak_ptr<HostActivity> weak = self;
    const auto bind = [weak](auto body) {
        return [weak, body](const JavaArgs& args) -> JavaValue {
            auto me = weak.lock();
            if (!me) Throw("java.lang.IllegalStateException", "the activity is gone");
            return body(*me, args);
        };
    };

    auto cls = std::make_shared<HostObject>(std::string(kClassName));
    cls->AddMethod("requestAllPermission", bind([](HostActivity& a, const JavaArgs& args) {
        a.RequestAllPermission(HostObject::Arg<bool>(args, 0, "requestAllPermission"));
        return JavaValue();
    }));
    cls->AddMethod("hasPermissions", bind([](HostActivity& a, const JavaArgs&) {
        auto h = a.host_.lock();
        // No host means no, and an empty list of needed permissions means yes. After the first
        // missing one the host is not asked about the rest.
        bool all = h != nullptr;
        for (const auto& p : a.needed_) all = all && h->HasPermission(p);
        return JavaValue(all);
    }));
    cls->AddMethod("hasSomePermissionPermanentlyDenied", bind([](HostActivity& a, const JavaArgs&) {
        auto h = a.host_.lock();
        // The script alone is not enough: a permission scripted as refused for good does not count
        // until its dialog has been shown.
        bool any = false;
        for (const auto& p : a.needed_)
            any = any || (h && h->ScriptOf(p) == PermissionScript::RefusedForGood && h->DialogShown(p));
        return JavaValue(any);
    }));
    for (const char* name : {"gotoSetting", "gotoMarket", "gotoBackground"}) {
        // Capturing name by value copies a pointer to a string literal, which outlives the loop.
        cls->AddMethod(name, bind([name](HostActivity& a, const JavaArgs&) {
            a.Note(name);
            return JavaValue();
        }));
    }
    cls->AddMethod("copyText", bind([](HostActivity& a, const JavaArgs& args) {
        a.clipboard_ = HostObject::Arg<std::string>(args, 0, "copyText");
        a.Note("copyText");
        return JavaValue();
    }));
    host->AddClass(cls);

    HostObject& activity = host->Activity();
    activity.AddMethod("GetSurSpace", bind([](HostActivity& a, const JavaArgs&) {
        struct statvfs fs {};
        // Stays 0 if statvfs fails, and comes from the real disk even when the free space is
        // scripted. The factors are widened before multiplying: 1,000,000 blocks of 4096 bytes
        // make 4,096,000,000, too much for a signed 32-bit number.
        std::int64_t total = 0;
        if (::statvfs(Engine::DeviceStorage::Root().c_str(), &fs) == 0)
            total = static_cast<std::int64_t>(fs.f_blocks) * static_cast<std::int64_t>(fs.f_frsize);
        return JavaValue(std::vector<std::int64_t>{total, a.FreeBytes()});
    }));
    activity.AddMethod("ApendMp4", bind([](HostActivity& a, const JavaArgs& args) {
        return JavaValue(a.ApendMp4(HostObject::Arg<std::vector<std::string>>(args, 0, "ApendMp4"),
                                    HostObject::Arg<std::string>(args, 1, "ApendMp4")));
    }));
    activity.AddMethod("MoveToDCIM", bind([](HostActivity& a, const JavaArgs& args) {
        return JavaValue(a.MoveToDCIM(HostObject::Arg<std::string>(args, 0, "MoveToDCIM"),
                                      HostObject::Arg<std::string>(args, 1, "MoveToDCIM")));
    }));
    activity.AddMethod("InitSDK", bind([](HostActivity& a, const JavaArgs&) {
        a.analyticsStarted_ = true;
        a.Note("InitSDK");
        return JavaValue();
    }));
    activity.AddMethod("SendEvent", bind([](HostActivity& a, const JavaArgs& args) {
        Event e{HostObject::Arg<std::string>(args, 0, "SendEvent"),
                HostObject::Arg<std::string>(args, 1, "SendEvent"),
                HostObject::Arg<std::string>(args, 2, "SendEvent")};
        // Noted before the move below empties e.
        a.Note("SendEvent " + e.name + " [" + e.keys + "] [" + e.values + "]");
        a.events_.push_back(std::move(e));
        return JavaValue();
    }));
    return self;
}

void HostActivity::Note(std::string call) {
    Engine::Console::Log("android activity: " + call);
    calls_.push_back(std::move(call));
}

std::int64_t HostActivity::FreeBytes() const {
    auto h = host_.lock();
    // Tests whether a value is set, not whether it is nonzero, so a scripted 0 stands for a full
    // phone.
    if (h && h->Config().freeSpaceBytes) return *h->Config().freeSpaceBytes;
    struct statvfs fs {};
    if (::statvfs(Engine::DeviceStorage::Root().c_str(), &fs) != 0) return 0;
    // f_bavail leaves out the blocks reserved for root, so this is what an ordinary process can
    // still write.
    return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

// firstRequest goes into the log and changes nothing else. DialogShowing must be read before the
// request, since the request may raise a dialog itself and would then look like one to be ignored.
void HostActivity::RequestAllPermission(bool firstRequest) {
    auto h = host_.lock();
    if (!h) return;
    Note(std::string("requestAllPermission ") + (firstRequest ? "true" : "false"));
    if (h->DialogShowing()) {
        h->RequestPermissions(needed_);  // counted and dropped by the system, as on a phone
        return;
    }
    h->RequestPermissions(needed_);
    // Posted after the dialog's trip to the background, so the app hears the answer on its
    // return.
    auto answer = [self = weak_from_this()] {
        if (auto me = self.lock()) me->Answer();
    };
    // Without a main context the answer runs at once, and the message arrives before this call
    // returns.
    if (auto context = Engine::SynchronizationContext::Main())
        context->Post(std::move(answer));
    else
        answer();
}

void HostActivity::Answer() {
    auto h = host_.lock();
    if (!h) return;
    std::string missing;
    bool forGood = false;
    // Goes on after a miss, since the message lists every missing name. With camera Refused and
    // audio RefusedForGood, missing holds both names and forGood is true, so ShowSettingDlg goes
    // out with an empty text.
    for (const auto& p : needed_) {
        if (h->HasPermission(p)) continue;
        missing += (missing.empty() ? "" : ",") + p;
        forGood = forGood || (h->ScriptOf(p) == PermissionScript::RefusedForGood && h->DialogShown(p));
    }
    if (missing.empty())
        Send("onAllPermissionsAllow", "");
    else if (forGood)
        Send("ShowSettingDlg", "");
    else
        Send("ShowDeniedDlg", missing);
}

void HostActivity::Send(const std::string& method, const std::string& text) {
    Engine::Console::Log("android activity: message NativeBridge." + method + "(" + text + ")");
    if (messageHook_) messageHook_("NativeBridge", method, text);
}

std::string HostActivity::ApendMp4(const std::vector<std::string>& paths,
                                   const std::string& destination) {
    if (paths.empty()) Throw("java.lang.IllegalArgumentException", "ApendMp4: no input");
    std::vector<std::filesystem::path> inputs;
    for (const auto& p : paths) {
        if (!Engine::DeviceFiles::IsFile(p)) Throw("java.io.FileNotFoundException", p);
        inputs.push_back(CheckedPath(p, "ApendMp4"));
    }
    // Called for its exceptions alone, so that a bad destination fails before any joining; the
    // write below takes the phone path.
    CheckedPath(destination, "ApendMp4");
    std::string error;
    // Nothing is written until the join has succeeded, so a broken input leaves an existing
    // destination as it was.
    auto joined = Mp4Concat::Join(inputs, error);
    if (!joined) Throw("java.io.IOException", "ApendMp4: " + error);
    if (auto r = Engine::DeviceFiles::WriteAllText(destination, *joined, {.refuseSymlinks = true}); !r)
        Throw("java.io.IOException", "ApendMp4: " + r.error);
    Note("ApendMp4 " + std::to_string(paths.size()) + " files -> " + destination);
    return destination;
}

// Copies and then deletes instead of renaming, so a failure before the copy is written leaves the
// source in place. The whole file is held in memory, up to kMaxMoveBytes.
std::string HostActivity::MoveToDCIM(const std::string& source, const std::string& name) {
    // A plain name keeps the target directly inside the gallery: ../escape.mp4, a/b.mp4 and the
    // empty name are refused.
    if (!Engine::SafeDirectory::IsPlainName(name))
        Throw("java.lang.IllegalArgumentException", "MoveToDCIM: not a file name: " + name);
    CheckedPath(source, "MoveToDCIM");
    std::string error;
    auto bytes = Engine::DeviceFiles::ReadAllText(source, error, kMaxMoveBytes);
    if (!bytes) Throw("java.io.FileNotFoundException", "MoveToDCIM: " + error);
    const std::string gallery(kGalleryFolder);
    const std::string target = gallery + "/" + name;
    if (auto r = Engine::DeviceFiles::CreateDirectory(gallery); !r)
        Throw("java.io.IOException", "MoveToDCIM: " + r.error);
    if (auto r = Engine::DeviceFiles::WriteAllText(target, *bytes, {.refuseSymlinks = true}); !r)
        Throw("java.io.IOException", "MoveToDCIM: " + r.error);
    // The copy already exists here, so a failed delete is a warning and the call still returns the
    // new path; the file is then in both places.
    if (auto r = Engine::DeviceFiles::Delete(source); !r)
        Engine::Console::LogWarning("MoveToDCIM: the source stays: " + r.error);
    Note("MoveToDCIM " + source + " -> " + target);
    return target;
}

}  // namespace Platform::Android
