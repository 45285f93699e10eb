#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the hand module, namespace Vantrix::V0::Hand.
class VantrixHandResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 8;
    VantrixHandResolver();
};

}  // namespace Vantrix::V0
