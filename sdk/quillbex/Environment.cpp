#include "sdk/quillbex/Environment.h"

#include <string>

#include "sdk/quillbex/Native.h"

namespace Quillbex {

void Environment::SetQuillbexFilePath(std::optional<std::string_view> paths) {
    const std::optional<std::string> text =
        paths ? std::optional<std::string>(std::string(*paths)) : std::nullopt;
    Native::Check(Native::SetFileSearchPath(text ? text->c_str() : nullptr));
}

}  // namespace Quillbex
