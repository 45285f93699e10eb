#pragma once

#include <string>
#include <utility>
#include <vector>

namespace KvApp::Testing {

// What one run of the kvar executable did.
struct KvarResult {
    int exitCode = -1;
    bool timedOut = false;  // killed after the runner's time limit (a hang)
    std::string out, err;
    // Both streams, for messages and searches.
    std::string Text() const { return out + err; }
};

// Runs the kvar executable of this build as a user would: a child process with the given
// arguments and extra environment variables, its output captured, killed (and reported as
// timed out) when it runs longer than the limit. Blocks until the child ends; several runners
// may run at once from different threads.
class KvarRunner {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    static KvarResult Run(const std::vector<std::string>& args, const Environment& env = {},
                          int timeoutSeconds = 120);
};

}  // namespace KvApp::Testing
