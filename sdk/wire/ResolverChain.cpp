#include "sdk/wire/ResolverChain.h"

#include <atomic>

namespace Vantrix::V0::Wire {

namespace {
std::atomic<const ResolverChain*> installed{nullptr};
}  // namespace

ResolverChain::ResolverChain(std::vector<std::unique_ptr<IFormatterResolver>> resolvers)
    : resolvers_(std::move(resolvers)) {}

const IFormatterBase* ResolverChain::GetFormatter(const FormatterRequest& request) const {
    for (const auto& resolver : resolvers_) {
        if (const IFormatterBase* formatter = resolver->GetFormatter(request)) return formatter;
    }
    return nullptr;
}

const IFormatterResolver* ResolverChain::ResolverFor(const FormatterRequest& request) const {
    for (const auto& resolver : resolvers_) {
        if (resolver->GetFormatter(request)) return resolver.get();
    }
    return nullptr;
}

std::vector<std::string_view> ResolverChain::ResolverNames() const {
    std::vector<std::string_view> names;
    for (const auto& resolver : resolvers_) names.push_back(resolver->Name());
    return names;
}

const ResolverChain* ResolverChain::Installed() {
    return installed.load(std::memory_order_acquire);
}

bool ResolverChain::Install(std::unique_ptr<ResolverChain> chain) {
    const ResolverChain* expected = nullptr;
    // The chain lives until the process ends: codecs handed out keep pointing into it.
    if (installed.compare_exchange_strong(expected, chain.get(), std::memory_order_acq_rel)) {
        chain.release();
        return true;
    }
    return false;
}

}  // namespace Vantrix::V0::Wire
