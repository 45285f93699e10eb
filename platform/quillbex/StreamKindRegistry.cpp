#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

StreamKindRegistry& StreamKindRegistry::Instance() {
    static StreamKindRegistry* registry = [] {
        auto* created =
            new StreamKindRegistry();  // never destroyed: frame threads may outlive exit
        RegisterStreamKinds(*created);
        return created;
    }();
    return *registry;
}

void StreamKindRegistry::Register(std::string streamKey, Factory factory) {
    std::lock_guard lock(mutex_);
    factories_[std::move(streamKey)] = std::move(factory);
}

std::unique_ptr<StreamKind> StreamKindRegistry::Create(std::string_view streamKey) const {
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = factories_.find(streamKey);
        if (it == factories_.end()) return nullptr;
        factory = it->second;
    }
    return factory(streamKey);
}

}  // namespace Platform::Quillbex
