/*
 * Turns object descriptions into a detached tree of game objects, or fails as a whole with one
 * error text. Build first creates the objects and reads their plain fields, then reads the
 * reference fields once every object exists, since a path may lead to one created later. A
 * description naming a template is built by a nested SceneBuilder, which resolves the template's
 * references among its own objects. Failures travel as BuildError and gain a location or source
 * prefix on the way out.
 */
#include "engine/scene/SceneBuilder.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxTemplateDepth = 16;

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Non-reference fields never call the resolver.
class NoReferences : public RefResolver {
public:
    Object* Resolve(const json&) override { throw std::logic_error("not a reference field"); }
};

// Reads a reference as null, a packed handle to a live object, or a path from a root with an
// optional component index. It keeps only a reference to the roots, which must outlive it.
class PathResolver : public RefResolver {
public:
    explicit PathResolver(const std::vector<std::unique_ptr<GameObject>>& roots) : roots_(roots) {}

    Object* Resolve(const json& v) override {
        if (v.is_null()) return nullptr;
        if (v.is_object() && v.contains("handle") && v["handle"].is_number_unsigned()) {
            auto packed = v["handle"].get<std::uint64_t>();
            // The upper 32 bits fill the handle's first member and the lower 32 its second:
            // 0x0000000500000002 gives {5, 2}.
            ObjectHandle h{static_cast<std::uint32_t>(packed >> 32),
                           static_cast<std::uint32_t>(packed & 0xffffffffu)};
            return ObjectRegistry::Resolve(h);  // gone meanwhile: an empty reference
        }
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
            throw std::invalid_argument("expected {\"ref\": \"Path/To/Object\"} or null");
        std::string path = v["ref"].get<std::string>();
        GameObject* object = Find(path);
        if (!object) throw std::runtime_error("no object at \"" + path + "\"");
        if (!v.contains("component")) return object;
        const json& index = v["component"];
        auto components = object->GetComponents<Component>();
        // The type is tested first because get would throw on a non-number; the sign is tested
        // before the index is converted to size_t.
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(components.size()))
            throw std::runtime_error("\"" + path + "\" has no component at that index");
        return components[index.get<std::size_t>()];
    }

private:
    // Splits "A/B/C" into the root name "A" and "B/C", which is searched below that root. The
    // first root with a matching name decides: if the rest is not found there, later roots of the
    // same name are not tried.
    GameObject* Find(const std::string& path) const {
        std::size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->name() != first) continue;
            if (slash == std::string::npos) return root.get();
            Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<GameObject>>& roots_;
};

// Absent values leave the transform as it is, so an object made from a template keeps the
// template's pose wherever the description gives none.
void ApplyPose(GameObject& o, const ObjectDescription& d) {
    Transform& t = o.transform();
    if (d.position) t.localPosition(*d.position);
    if (d.rotation) t.localRotation(*d.rotation);
    if (d.scale) t.localScale(*d.scale);
}

void ApplyFlags(GameObject& o, const ObjectDescription& d) {
    // An empty name means not given, which keeps the name from the template.
    if (!d.name.empty()) o.name(d.name);
    if (d.active) detail::World::SetActiveFlag(o, *d.active);
    if (d.tag) o.tag(*d.tag);
    if (d.layer) o.layer(*d.layer);
}

}  // namespace

// A reference field put off until all objects of this build exist. field and value point into the
// type's field table and the description, so both must live until Build has finished its second
// pass.
struct SceneBuilder::Pending {
    Ref<Component> component;
    const FieldInfo* field;
    const json* value;
    std::string location;
};

SceneBuilder::SceneBuilder(std::string source, std::vector<std::string> templateChain)
    : source_(std::move(source)), templateChain_(std::move(templateChain)) {}

// On success out is replaced; on a BuildError out stays untouched and error holds the source
// followed by the location and cause.
bool SceneBuilder::Build(const std::vector<ObjectDescription>& roots,
                         std::vector<std::unique_ptr<GameObject>>& out, std::string& error) {
    std::vector<std::unique_ptr<GameObject>> built;
    std::vector<Pending> pending;
    try {
        for (const auto& d : roots) built.push_back(BuildObject(d, pending));
        PathResolver resolver(built);
        for (const Pending& p : pending) {
            try {
                p.field->read(*p.component.get(), *p.value, resolver);
            } catch (const std::exception& e) {
                throw BuildError(p.location + ": " + e.what());
            }
        }
    } catch (const BuildError& e) {
        // Nothing was called on these objects yet, so they go without OnDestroy.
        built.clear();
        error = source_ + ": " + e.what();
        return false;
    }
    out = std::move(built);
    return true;
}

std::unique_ptr<GameObject> SceneBuilder::BuildObject(const ObjectDescription& d,
                                                      std::vector<Pending>& pending) {
    if (!d.templatePath.empty()) {
        // The chain lists the templates being expanded around this builder, so A including B
        // including A is caught here before it recurses. Using one template twice side by side is
        // allowed, as each use extends its own copy of the chain.
        for (const std::string& outer : templateChain_) {
            if (outer == d.templatePath)
                throw BuildError(d.location + ": the template \"" + d.templatePath +
                                 "\" includes itself");
        }
        if (templateChain_.size() >= kMaxTemplateDepth)
            throw BuildError(d.location + ": templates nested too deeply");
        std::string error;
        auto t = Template::Load(d.templatePath, error);
        if (!t) throw BuildError(d.location + ": " + error);
        std::vector<std::string> chain = templateChain_;
        chain.push_back(d.templatePath);
        SceneBuilder nested(t->source(), std::move(chain));
        std::vector<std::unique_ptr<GameObject>> one;
        // The temporary list lives until Build returns, which covers the pointers its pending
        // fields keep into it.
        if (!nested.Build({t->description()}, one, error))
            throw BuildError(d.location + ": " + error);
        // Applied after the nested build, so references inside the template resolve against its
        // own root name, not the name given here.
        ApplyFlags(*one.front(), d);
        ApplyPose(*one.front(), d);
        return std::move(one.front());
    }
    auto object = detail::World::NewDetached(d.name);
    ApplyFlags(*object, d);
    ApplyPose(*object, d);
    for (const ComponentDescription& cd : d.components) {
        Component* c = detail::World::AppendDetached(*object, cd.type->create());
        detail::World::SetEnabledFlag(*c, cd.enabled);
        NoReferences none;
        for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) {
            const FieldInfo* field = cd.type->FindField(it.key());
            // Kept with a deferred field too, so an unresolved reference is still reported at its
            // place in the description.
            std::string where = cd.location + ".fields." + it.key();
            if (field->isReference) {
                pending.push_back({Ref<Component>(c), field, &it.value(), where});
                continue;
            }
            try {
                field->read(*c, it.value(), none);
            } catch (const std::exception& e) {
                throw BuildError(where + ": " + e.what());
            }
        }
    }
    // Children share the pending list, so their references are resolved by the outermost call in
    // Build and may point anywhere among its roots.
    for (const ObjectDescription& child : d.children)
        detail::World::AppendChildDetached(*object, BuildObject(child, pending));
    return object;
}

}  // namespace Engine
