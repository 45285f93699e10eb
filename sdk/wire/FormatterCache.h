#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "sdk/wire/IFormatterResolver.h"

namespace Vantrix::V0::Wire {

// Codecs created on first request and kept for the life of the process. Thread-safe.
class FormatterCache {
public:
    const IFormatterBase* GetOrCreate(std::type_index type, FormatterFactory factory) const;

private:
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::type_index, std::unique_ptr<IFormatterBase>> created_;
};

}  // namespace Vantrix::V0::Wire
