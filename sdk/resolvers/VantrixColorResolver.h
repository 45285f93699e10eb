#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the colour module, namespace Vantrix::V0::Color.
class VantrixColorResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 16;
    VantrixColorResolver();
};

}  // namespace Vantrix::V0
