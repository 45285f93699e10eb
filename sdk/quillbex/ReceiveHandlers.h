#pragma once

#include <functional>
#include <string_view>

namespace Quillbex {

class Stream;

// Runs on the framework's thread when a frame is available on the stream: take it with
// GetFrame(-1), read its channels and Dispose it. Must not let an error escape (the binding
// catches and logs one, but the frame would stay held until the stream closes).
using FrameReceiveHandler = std::function<void(Stream& stream)>;

// Runs with the stream and an event type text. Nothing registers event callbacks with the
// framework, so no event receiver is ever called.
using EventReceiveHandler = std::function<void(Stream& stream, std::string_view eventType)>;

}  // namespace Quillbex
