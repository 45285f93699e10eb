#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the framework's standard records (namespace Quillbex, sdk/quillbex/).
class QuillbexResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 78;
    QuillbexResolver();
};

}  // namespace Vantrix::V0
