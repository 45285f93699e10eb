#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/tflite/ModelGraph.h"

namespace TfLiteHost {

// Reads a model file (.tflite flatbuffer) into a ModelGraph. The bytes are checked with the
// flatbuffers verifier first, then every index and size inside is checked, so a malformed or
// hostile file gives an error text and never an out-of-bounds read.
class ModelReader {
public:
    // The graph of the first subgraph, or none with `error` set. The graph points into `bytes`.
    static std::optional<ModelGraph> Read(const uint8_t* bytes, size_t size, std::string& error);
};

}  // namespace TfLiteHost
