#pragma once

#include <string>

namespace kvar::device {

// Why a scenario could not be loaded: the file, the dotted path of the field ("people[0].track
// [2].t"; empty when the document as a whole is at fault) and the reason.
struct ScenarioError {
    std::string file;
    std::string field;
    std::string reason;

    // "<file>: <field>: <reason>", or "<file>: <reason>" without a field.
    std::string Message() const {
        return file + ": " + (field.empty() ? std::string() : field + ": ") + reason;
    }
};

}  // namespace kvar::device
