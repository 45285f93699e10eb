#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/android/AndroidJava.h"

namespace Engine::Android {

// A Java interface implemented by app code (a Runnable, a click listener), handed to the Java
// side as an object argument; the Java side calls its methods by name. A method without a body
// does nothing and answers null, as an empty Java method would. Main thread only, like every
// Java call of the app.
class AndroidJavaProxy : public IJavaObject {
public:
    using Body = std::function<JavaValue(const JavaArgs&)>;

    explicit AndroidJavaProxy(std::string javaInterface) : interface_(std::move(javaInterface)) {}

    AndroidJavaProxy& On(std::string method, Body body);

    std::string ClassName() const override { return interface_; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override;
    JavaValue Get(std::string_view field) override;

private:
    std::string interface_;
    std::map<std::string, Body, std::less<>> bodies_;
};

}  // namespace Engine::Android
