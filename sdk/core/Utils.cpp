#include "sdk/core/Utils.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/DeviceFiles.h"

namespace Vantrix::V0 {

std::string Utils::TypeName(const std::exception& exception) {
    const char* mangled = typeid(exception).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces, but not the "::" inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string Utils::StackTrace(const std::exception& exception) {
    if (auto traced = dynamic_cast<const ITracedException*>(&exception)) return traced->StackTrace();
    return {};
}

std::string Utils::FormatException(const std::exception& exception) {
    return "[HANDLED] " + TypeName(exception) + " : " + exception.what() + "\n" +
           StackTrace(exception);
}

std::string Utils::DescribeException(const std::exception& exception) {
    return TypeName(exception) + " : " + exception.what() + "\n" + StackTrace(exception);
}

bool Utils::PathIsSymlink(std::string_view path) { return Engine::DeviceFiles::IsSymlink(path); }

bool Utils::DirectoryContainsNoSymlinks(std::string_view folder) {
    if (!Engine::DeviceFiles::IsDirectory(folder)) return false;
    std::string base(folder);
    if (!base.empty() && base.back() != '/') base += '/';
    for (const auto& name : Engine::DeviceFiles::ListFiles(folder))
        if (Engine::DeviceFiles::IsSymlink(base + name)) return false;
    return true;
}

}  // namespace Vantrix::V0
