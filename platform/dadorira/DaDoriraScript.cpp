/*
 * Turns the JSON script of the simulated AR platform into a DaDoriraScript. Load names the fixed
 * path and Parse takes text from the caller; both pass Read to Engine::DeviceScript, so the same
 * fields and words apply either way.
 */
#include "platform/dadorira/DaDoriraScript.h"

#include "engine/core/DeviceScript.h"

namespace Platform::DaDorira {
namespace {

DaDoriraScript Read(const Engine::JsonReader& root) {
    using Install = DaDoriraScript::Install;
    using Create = DaDoriraScript::Create;
    // Starts from the struct's defaults, so a script without "install" or "create" keeps Installed
    // or Ok.
    DaDoriraScript script;
    root.ExpectObject({"available", "install", "create"});
    script.available = root.BoolOr("available", true);
    if (auto install = root.Optional("install")) {
        const std::string v = install->OneOf(
            {"installed", "accepted", "declined", "networkDown", "deviceNotCompatible", "zvuiNotCompatible"});
        // The last branch is taken without a comparison, so a word added only to the OneOf list
        // would become ZvuiNotCompatible. The same holds for NotInstalled below.
        script.install = v == "installed"             ? Install::Installed
                         : v == "accepted"            ? Install::Accepted
                         : v == "declined"            ? Install::Declined
                         : v == "networkDown"         ? Install::NetworkDown
                         : v == "deviceNotCompatible" ? Install::DeviceNotCompatible
                                                      : Install::ZvuiNotCompatible;
    }
    if (auto create = root.Optional("create")) {
        const std::string v = create->OneOf({"ok", "deviceNotCompatible", "tooOld", "notInstalled"});
        script.create = v == "ok"                    ? Create::Ok
                        : v == "deviceNotCompatible" ? Create::DeviceNotCompatible
                        : v == "tooOld"              ? Create::TooOld
                                                     : Create::NotInstalled;
    }
    return script;
}

}  // namespace

std::optional<DaDoriraScript> DaDoriraScript::Load(std::string& error) {
    // The 65,536-byte limit goes with this path only; Parse passes none.
    return Engine::DeviceScript::Load<DaDoriraScript>(kPath, kMaxBytes, &Read, error);
}

std::optional<DaDoriraScript> DaDoriraScript::Parse(std::string_view text, const std::string& source,
                                                    std::string& error) {
    return Engine::DeviceScript::Parse<DaDoriraScript>(text, source, &Read, error);
}

}  // namespace Platform::DaDorira
