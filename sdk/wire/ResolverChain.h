#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "sdk/wire/IFormatterResolver.h"

namespace Vantrix::V0::Wire {

// The ordered resolvers that supply every codec: for each type the first resolver that offers
// a codec supplies it. One chain is installed per process (by ResolverRegister::Initialize)
// and never changes; `FormatterOf<T>` keeps each answer for the life of the process.
class ResolverChain final : public IFormatterResolver {
public:
    explicit ResolverChain(std::vector<std::unique_ptr<IFormatterResolver>> resolvers);

    const IFormatterBase* GetFormatter(const FormatterRequest& request) const override;
    std::string_view Name() const override { return "ResolverChain"; }

    // The resolver that serves the type, or null when none does.
    const IFormatterResolver* ResolverFor(const FormatterRequest& request) const;
    std::vector<std::string_view> ResolverNames() const;

    // The installed chain, or null before installation. Any thread.
    static const ResolverChain* Installed();
    // Installs the chain unless one is installed already; returns whether it was installed.
    static bool Install(std::unique_ptr<ResolverChain> chain);

private:
    std::vector<std::unique_ptr<IFormatterResolver>> resolvers_;
};

}  // namespace Vantrix::V0::Wire
