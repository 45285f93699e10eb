#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::DaDorira {

// How the simulated phone's AR platform behaves, scripted per device root like the Android
// host ("/simulation/dadorira.json"; no file: installed and working). The camera permission
// itself is the Android host's (its "permissions" script).
//
//   {"available": false}                 no AR engine on the phone
//   {"install": "installed"}             the default
//   {"install": "accepted"}              not installed: the first request asks the user
//                                        (INSTALL_REQUESTED), who installs it
//   {"install": "declined"}              the same, and the user declines
//   {"install": "networkDown" | "deviceNotCompatible" | "zvuiNotCompatible"}
//   {"create": "ok" | "deviceNotCompatible" | "tooOld" | "notInstalled"}
struct DaDoriraScript {
    enum class Install { Installed, Accepted, Declined, NetworkDown, DeviceNotCompatible, ZvuiNotCompatible };
    enum class Create { Ok, DeviceNotCompatible, TooOld, NotInstalled };

    static constexpr std::string_view kPath = "/simulation/dadorira.json";
    static constexpr std::uint64_t kMaxBytes = 64u << 10;

    bool available = true;
    Install install = Install::Installed;
    Create create = Create::Ok;

    // The script of the device root: the defaults without a file; nullopt and the reason
    // ("<file>: <field>: <what is wrong>") for a bad one.
    static std::optional<DaDoriraScript> Load(std::string& error);
    static std::optional<DaDoriraScript> Parse(std::string_view text, const std::string& source,
                                               std::string& error);
};

}  // namespace Platform::DaDorira
