/*
 * Keeps two tables from names to callables. The Add methods fill them and return the object, so
 * registrations chain; Call and Get look a name up and run its entry, or throw an exception whose
 * text names the Java error, the member and the class.
 */
#include "platform/android/HostObject.h"

namespace Platform::Android {

using Engine::Android::AndroidJavaException;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

HostObject& HostObject::AddMethod(std::string name, Method method) {
    // Registering a name again replaces the earlier callable, so methods are not overloaded by
    // their arguments.
    methods_[std::move(name)] = std::move(method);
    return *this;
}

HostObject& HostObject::AddField(std::string name, Field field) {
    fields_[std::move(name)] = std::move(field);
    return *this;
}

JavaValue HostObject::Call(std::string_view method, const JavaArgs& args) {
    auto it = methods_.find(method);
    if (it == methods_.end())
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + std::string(method) +
                                   " in " + className_);
    return it->second(args);
}

JavaValue HostObject::Get(std::string_view field) {
    auto it = fields_.find(field);
    if (it == fields_.end())
        throw AndroidJavaException("java.lang.NoSuchFieldError: no field " + std::string(field) +
                                   " in " + className_);
    return it->second();
}

}  // namespace Platform::Android
