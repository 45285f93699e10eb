#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/quillbex/StreamKind.h"

namespace Platform::Quillbex {

// The stream kinds the framework offers, by stream key. Filled once, by RegisterStreamKinds,
// when the library is first used.
class StreamKindRegistry {
public:
    using Factory = std::function<std::unique_ptr<StreamKind>(std::string_view streamKey)>;

    // The registry, filled on first use.
    static StreamKindRegistry& Instance();

    // A key registered twice keeps the later factory.
    void Register(std::string streamKey, Factory factory);
    // A new instance for the key, or null when no kind has that key.
    std::unique_ptr<StreamKind> Create(std::string_view streamKey) const;

private:
    StreamKindRegistry() = default;

    mutable std::mutex mutex_;
    std::map<std::string, Factory, std::less<>> factories_;
};

// The one registration function: every module that offers stream kinds adds its call here
// (StreamKinds.cpp). Runs once, from StreamKindRegistry::Instance.
void RegisterStreamKinds(StreamKindRegistry& registry);

}  // namespace Platform::Quillbex
