#include "engine/android/AndroidJava.h"

#include "engine/core/Published.h"

namespace Engine::Android {
namespace {

Published<IJavaHost>& Host() {
    static Published<IJavaHost> host;
    return host;
}

}  // namespace

void SetJavaHost(std::shared_ptr<IJavaHost> host) { Host().store(std::move(host)); }
std::shared_ptr<IJavaHost> JavaHost() { return Host().load(); }

IJavaObject& AndroidJavaObject::Target() const {
    if (!object_) throw AndroidJavaException("java.lang.NullPointerException: null object");
    return *object_;
}

AndroidJavaObject AndroidJavaObject::Construct(std::string_view className, const JavaArgs& args) {
    // Java names classes with slashes in signatures and with dots elsewhere; hosts use dots.
    std::string dotted(className);
    for (char& c : dotted)
        if (c == '/') c = '.';
    AndroidJavaClass cls(dotted);
    auto made = Convert<AndroidJavaObject>(cls.Raw()->Call("<init>", args), "<init>");
    if (!made) throw AndroidJavaException("java.lang.InstantiationException: " + dotted);
    return made;
}

AndroidJavaClass::AndroidJavaClass(std::string_view className) {
    auto host = JavaHost();
    if (!host) throw AndroidJavaException("no Android side on this platform");
    object_ = host->FindClass(className);
    if (!object_)
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
}

AndroidJavaObject CurrentActivity() {
    auto host = JavaHost();
    if (!host) throw AndroidJavaException("no Android side on this platform");
    return AndroidJavaObject(host->CurrentActivity());
}

}  // namespace Engine::Android
