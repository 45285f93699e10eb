#pragma once

#include <string>

namespace Engine {

// Why an outside file (a scenario, a scene, a device script, a recording's manifest) was
// refused: the file, the dotted path of the field at fault ("people[0].track[2].t"; empty when
// the document as a whole is at fault) and the reason.
struct FileError {
    std::string file;
    std::string field;
    std::string reason;

    // The error of a whole file from a SafeFile or SafeDirectory message ("<path>: <reason>").
    static FileError FromMessage(const std::string& file, const std::string& message) {
        const std::string prefix = file + ": ";
        return {file, "", message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message};
    }

    // "<file>: <field>: <reason>", or "<file>: <reason>" without a field.
    std::string Message() const { return file + ": " + Detail(); }
    // "<field>: <reason>", or the reason alone.
    std::string Detail() const { return (field.empty() ? std::string() : field + ": ") + reason; }
};

}  // namespace Engine
