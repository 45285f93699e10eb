#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Android {

class IJavaObject;

// A value crossing the bridge: Java's primitives, strings, string arrays, long arrays and
// object handles.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                               std::string, std::vector<std::string>, std::shared_ptr<IJavaObject>,
                               std::vector<std::int64_t>>;
using JavaArgs = std::vector<JavaValue>;

// A failed call on the Java side: no such class, method or field, wrong arguments, or an
// exception the Java code threw. The message reads like Java's ("java.lang.NoSuchMethodError:
// ...").
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object (or a class, for its static members) on the Java side. Implemented by the host.
// Main thread only.
class IJavaObject {
public:
    virtual ~IJavaObject() = default;
    virtual std::string ClassName() const = 0;
    // Throws AndroidJavaException for an unknown member or bad arguments.
    virtual JavaValue Call(std::string_view method, const JavaArgs& args) = 0;
    virtual JavaValue Get(std::string_view field) = 0;
};

// The Java side of the app as the engine reaches it: classes by name, the current activity,
// runtime permissions. platform/android implements it for the simulated phone.
class IJavaHost {
public:
    virtual ~IJavaHost() = default;
    // The class with its static members; nullptr when there is no such class.
    virtual std::shared_ptr<IJavaObject> FindClass(std::string_view name) = 0;
    virtual std::shared_ptr<IJavaObject> CurrentActivity() = 0;
    virtual bool HasPermission(std::string_view permission) = 0;
    // Shows the system dialog; the answer comes later (HasPermission, and messages the app
    // registered for).
    virtual void RequestPermissions(const std::vector<std::string>& permissions) = 0;
};

// Installs the Java side; none on platforms without Android (the editor and desktop builds).
void SetJavaHost(std::shared_ptr<IJavaHost> host);
std::shared_ptr<IJavaHost> JavaHost();

// A handle to a Java object, as app code holds it.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<IJavaObject> object) : object_(std::move(object)) {}

    template <typename T = std::monostate, typename... Args>
    T Call(std::string_view method, Args&&... args) {
        return Convert<T>(Target().Call(method, JavaArgs{JavaValue(std::forward<Args>(args))...}),
                          method);
    }
    template <typename T>
    T Get(std::string_view field) {
        return Convert<T>(Target().Get(field), field);
    }
    explicit operator bool() const { return object_ != nullptr; }
    const std::shared_ptr<IJavaObject>& Raw() const { return object_; }

    // A new object of a Java class ("android/app/AlertDialog$Builder" or the dotted name),
    // made by its constructor with `args`. Throws AndroidJavaException when the class does not
    // exist, no Java side is installed, or the constructor fails.
    template <typename... Args>
    static AndroidJavaObject New(std::string_view className, Args&&... args) {
        return Construct(className, JavaArgs{JavaValue(std::forward<Args>(args))...});
    }

protected:
    static AndroidJavaObject Construct(std::string_view className, const JavaArgs& args);
    IJavaObject& Target() const;
    template <typename T>
    static T Convert(JavaValue value, std::string_view member);

    std::shared_ptr<IJavaObject> object_;
};

// A Java class by name, for its static members. Throws AndroidJavaException when the class
// does not exist or no Java side is installed.
class AndroidJavaClass : public AndroidJavaObject {
public:
    explicit AndroidJavaClass(std::string_view className);

    template <typename T = std::monostate, typename... Args>
    T CallStatic(std::string_view method, Args&&... args) {
        return Call<T>(method, std::forward<Args>(args)...);
    }
    template <typename T>
    T GetStatic(std::string_view field) {
        return Get<T>(field);
    }
};

// The activity the app runs in. Throws AndroidJavaException without a Java side.
AndroidJavaObject CurrentActivity();

template <typename T>
T AndroidJavaObject::Convert(JavaValue value, std::string_view member) {
    if constexpr (std::is_same_v<T, std::monostate>) {
        return {};
    } else if constexpr (std::is_same_v<T, AndroidJavaObject>) {
        if (auto* p = std::get_if<std::shared_ptr<IJavaObject>>(&value)) return AndroidJavaObject(*p);
        if (std::holds_alternative<std::monostate>(value)) return AndroidJavaObject();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        if (auto* p = std::get_if<std::int64_t>(&value)) return *p;
        if (auto* p = std::get_if<std::int32_t>(&value)) return *p;
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto* p = std::get_if<double>(&value)) return *p;
        if (auto* p = std::get_if<float>(&value)) return *p;
    } else {
        if (auto* p = std::get_if<T>(&value)) return *p;
    }
    throw AndroidJavaException("java.lang.ClassCastException: unexpected result type of " +
                               std::string(member));
}

}  // namespace Engine::Android
