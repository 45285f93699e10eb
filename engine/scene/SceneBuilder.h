#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneDescription.h"

namespace Engine {

class GameObject;

// Makes the objects of checked descriptions: detached (in no scene), with their components,
// field values and references set, and no component call made yet. References name objects by
// slash path from the description's own top-level objects. Main thread only.
class SceneBuilder {
public:
    // `source` names the file in error messages. Template instances inside the description
    // are built by nested builders; `templateChain` lists the templates being built around
    // this one, so a template that includes itself is refused.
    explicit SceneBuilder(std::string source, std::vector<std::string> templateChain = {});

    // All or nothing: on failure `out` is left empty (nothing built survives) and `error`
    // says what and where.
    bool Build(const std::vector<ObjectDescription>& roots,
               std::vector<std::unique_ptr<GameObject>>& out, std::string& error);

private:
    struct Pending;
    std::unique_ptr<GameObject> BuildObject(const ObjectDescription& d,
                                            std::vector<Pending>& pending);

    std::string source_;
    std::vector<std::string> templateChain_;
};

}  // namespace Engine
