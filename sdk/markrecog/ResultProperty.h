#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "sdk/quillbex/IBaseProperty.h"

namespace Vantrix::V0::MarkRecog {

// The request and answer of one mark recognition: the caller sets `image` (a picture of the
// drawn stroke), the mark recognition manager fills `levels` with one score per output of the
// network (the marks, then no mark). Main thread, like the texture it holds.
class ResultProperty : public Quillbex::IBaseProperty {
public:
    static constexpr std::string_view ConstKey = "kVantrixMarkRecogResultKey";

    std::string key{ConstKey};
    std::shared_ptr<Engine::Texture> image;
    // None until the manager has scored a picture.
    std::optional<std::vector<float>> levels;

    std::string_view Key() const override { return key; }
};

}  // namespace Vantrix::V0::MarkRecog
