#include "engine/android/AndroidJavaProxy.h"

namespace Engine::Android {

AndroidJavaProxy& AndroidJavaProxy::On(std::string method, Body body) {
    bodies_[std::move(method)] = std::move(body);
    return *this;
}

JavaValue AndroidJavaProxy::Call(std::string_view method, const JavaArgs& args) {
    auto it = bodies_.find(method);
    return it == bodies_.end() ? JavaValue{} : it->second(args);
}

JavaValue AndroidJavaProxy::Get(std::string_view field) {
    throw AndroidJavaException("java.lang.NoSuchFieldError: " + std::string(field) + " of " + interface_);
}

}  // namespace Engine::Android
