#pragma once

#include <string>
#include <vector>

#include "platform/tflite/OpTypes.h"

namespace KvarTools {

// The reference TensorFlow Lite interpreter (WebAssembly, under Node) that model tests compare
// the host's interpreter with. Runs every model of one call in a single Node process.
class TfLiteOracle {
public:
    struct Run {
        std::string model;                         // .tflite path
        std::vector<std::vector<float>> inputs;    // one array per input tensor, in order
        int repeat = 0;                            // > 0: time that many more invocations
    };
    struct Result {
        bool ok = false;
        std::string error;
        std::vector<std::vector<float>> outputs;
        std::vector<TfLiteHost::Shape> shapes;
        double medianMs = 0.0;                     // median time of one invocation
    };

    // `oracleDir` holds tflite_oracle.js and its node_modules.
    explicit TfLiteOracle(std::string oracleDir);

    // Why the oracle cannot run here ("Node.js (node) is not on PATH", "... not installed"),
    // or empty when it can.
    std::string Unavailable() const;

    // One result per run, in order. Throws std::runtime_error with the reason when Node or the
    // package is missing or the Node process fails as a whole. Files go under `workDir`.
    std::vector<Result> RunAll(const std::vector<Run>& runs, const std::string& workDir) const;

    // The full path of an executable found on PATH, or empty.
    static std::string FindOnPath(const std::string& name);

private:
    std::string dir_;
};

}  // namespace KvarTools
