#include "app/main/KvarRun.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "sdk/core/ComponentVersion.h"
#include "sdk/core/SdkLog.h"

namespace KvApp {

int RunKvar(const KvarOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.deviceRoot.empty()) Engine::DeviceStorage::SetRoot(options.deviceRoot);
    fs::create_directories(Engine::DeviceStorage::Root(), ec);
    if (ec) {
        std::fprintf(stderr, "kvar: cannot create the device root %s: %s\n",
                     Engine::DeviceStorage::Root().c_str(), ec.message().c_str());
        return 1;
    }
    if (!options.out.empty()) {
        fs::create_directories(options.out, ec);
        if (ec || !Engine::Console::SetLogFile(fs::path(options.out) / "kvar.log")) {
            std::fprintf(stderr, "kvar: cannot write into --out %s\n", options.out.c_str());
            return 1;
        }
    }
    for (const auto& folder : {Engine::Application::persistentDataPath(),
                               Engine::Application::temporaryCachePath()}) {
        if (auto r = Engine::DeviceFiles::CreateDirectory(folder); !r) {
            std::fprintf(stderr, "kvar: cannot prepare %s: %s\n", folder.c_str(), r.error.c_str());
            return 1;
        }
    }
    Engine::Console::Log("kvar: device root " + Engine::DeviceStorage::Root().string() + " (" +
                         std::string(Engine::Application::PlatformName(
                             Engine::Application::platform())) +
                         "), SDK " + std::string(Vantrix::V0::ComponentVersion::version));
    return 0;
}

}  // namespace KvApp
