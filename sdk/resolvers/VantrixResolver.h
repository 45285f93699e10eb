#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the core module, namespace Vantrix::V0.
class VantrixResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 9;
    VantrixResolver();
};

}  // namespace Vantrix::V0
