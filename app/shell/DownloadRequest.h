#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Common::AssetBundle {

// One queued copy of a menu entry's archive. Immutable once made. `Button` is the entry (an
// IBundleEntry component); a request whose entry is gone when its turn comes fails.
class DownloadRequest {
public:
    using Done = std::function<void(bool queueEmpty, Engine::Component* button)>;
    using Error = std::function<void(const std::string&)>;

    DownloadRequest(Engine::Component* button, Done onDone, Error onError)
        : Button(button), OnDone(std::move(onDone)), OnError(std::move(onError)) {}

    const Engine::Ref<Engine::Component> Button;
    const Done OnDone;
    const Error OnError;
};

}  // namespace Common::AssetBundle
