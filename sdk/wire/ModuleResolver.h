#pragma once

#include <string>
#include <string_view>

#include "sdk/wire/FormatterTable.h"
#include "sdk/wire/IFormatterResolver.h"

namespace Vantrix::V0::Wire {

// A resolver that answers from one SDK module's lookup table. Each module's resolver derives
// from it and fills `table_` in its constructor.
class ModuleResolver : public IFormatterResolver {
public:
    ModuleResolver(std::string name, std::size_t capacity)
        : name_(std::move(name)), table_(capacity) {}

    const IFormatterBase* GetFormatter(const FormatterRequest& request) const override {
        return table_.GetFormatter(request.type);
    }
    std::string_view Name() const override { return name_; }
    const FormatterTable& Table() const { return table_; }

protected:
    std::string name_;
    FormatterTable table_;
};

}  // namespace Vantrix::V0::Wire
