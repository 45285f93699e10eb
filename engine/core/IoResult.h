#pragma once

#include <string>
#include <utility>

namespace Engine {

// Outcome of a file operation: ok, or the reason it failed (for the caller to log). The reason
// names the path it is about.
struct IoResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static IoResult Fail(std::string why) { return {false, std::move(why)}; }
};

}  // namespace Engine
