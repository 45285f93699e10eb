#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/android/AndroidJava.h"

namespace Platform::Android {

// A Java object of the simulated phone, made of named methods and fields. Unknown members
// throw as Java does. Main thread only.
class HostObject : public Engine::Android::IJavaObject {
public:
    using Method = std::function<Engine::Android::JavaValue(const Engine::Android::JavaArgs&)>;
    using Field = std::function<Engine::Android::JavaValue()>;

    explicit HostObject(std::string className) : className_(std::move(className)) {}

    HostObject& AddMethod(std::string name, Method method);
    HostObject& AddField(std::string name, Field field);

    std::string ClassName() const override { return className_; }
    Engine::Android::JavaValue Call(std::string_view method,
                                    const Engine::Android::JavaArgs& args) override;
    Engine::Android::JavaValue Get(std::string_view field) override;

    // Argument helpers for methods: the i-th argument as T, or AndroidJavaException.
    template <typename T>
    static const T& Arg(const Engine::Android::JavaArgs& args, std::size_t i, std::string_view method);

private:
    std::string className_;
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, Field, std::less<>> fields_;
};

template <typename T>
const T& HostObject::Arg(const Engine::Android::JavaArgs& args, std::size_t i,
                         std::string_view method) {
    if (i >= args.size() || !std::holds_alternative<T>(args[i]))
        throw Engine::Android::AndroidJavaException(
            "java.lang.IllegalArgumentException: bad argument " + std::to_string(i) + " of " +
            std::string(method));
    return std::get<T>(args[i]);
}

}  // namespace Platform::Android
