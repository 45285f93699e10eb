#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tflite/ErrorReporter.h"
#include "platform/tflite/ModelGraph.h"

namespace TfLiteHost {

// A verified model file and its graph. Shared by the C API's model handle and every
// interpreter built from it, so the handle may go first.
class Model {
public:
    // Over bytes the caller keeps alive (TfLiteModelCreate); null with the error reported.
    static std::shared_ptr<const Model> FromBytes(const void* bytes, size_t size,
                                                  const ErrorReporter& reporter);
    // Over the contents of a file, which the model keeps; null with the error reported. The
    // file must be a regular file of at most kMaxFileBytes.
    static std::shared_ptr<const Model> FromFile(const char* path, const ErrorReporter& reporter);
    static constexpr std::uint64_t kMaxFileBytes = 1ull << 30;

    const ModelGraph& Graph() const { return graph_; }

private:
    std::string owned_;  // the file's bytes, read once and never copied
    ModelGraph graph_;
};

}  // namespace TfLiteHost
