#include "sdk/wire/FormatterCache.h"

namespace Vantrix::V0::Wire {

const IFormatterBase* FormatterCache::GetOrCreate(std::type_index type,
                                                  FormatterFactory factory) const {
    std::lock_guard lock(mutex_);
    auto it = created_.find(type);
    if (it != created_.end()) return it->second.get();
    if (!factory) return nullptr;
    return created_.emplace(type, factory()).first->second.get();
}

}  // namespace Vantrix::V0::Wire
