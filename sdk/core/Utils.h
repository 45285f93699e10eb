#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Vantrix::V0 {

// An exception that can tell where it was raised; FormatException prints it as the stack trace.
class ITracedException {
public:
    virtual ~ITracedException() = default;
    virtual std::string StackTrace() const = 0;
};

class Utils {
public:
    // "[HANDLED] " + type name + " : " + message + "\n" + stack trace.
    static std::string FormatException(const std::exception& exception);
    // "{type} : {message}\n{stack}", the form the managers log caught failures in.
    static std::string DescribeException(const std::exception& exception);
    // The exception's class name without namespaces ("ApiException").
    static std::string TypeName(const std::exception& exception);
    // Where the exception was raised, when it knows (ITracedException); else empty.
    static std::string StackTrace(const std::exception& exception);

    // The entry at the phone path is a symbolic link. The path must exist.
    static bool PathIsSymlink(std::string_view path);
    // False for a missing folder or when a file directly in it is a symbolic link.
    static bool DirectoryContainsNoSymlinks(std::string_view folder);

    // Each Euler angle above 180 degrees has 360 subtracted (180 stays 180).
    template <typename Vector3>
    static Vector3 MapEuler(Vector3 v) {
        if (v.x > 180.0f) v.x -= 360.0f;
        if (v.y > 180.0f) v.y -= 360.0f;
        if (v.z > 180.0f) v.z -= 360.0f;
        return v;
    }
};

}  // namespace Vantrix::V0
