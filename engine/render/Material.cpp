/*
 * Holds a shader with the values, texture transforms, disabled passes, keywords and tags set over
 * it, and builds such materials from JSON. GetTag and renderQueue use the shader without a null
 * check, so the constructor falls back to the error shader and the setter ignores null. Both look
 * at the material's own override first and then ask the shader. Load passes a resource's text to
 * FromJson, which fills the material through the same setters that other callers use and carries
 * on past bad entries.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

constexpr const char* kErrorShader = "Hidden/InternalErrorShader";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

const Shader* OrErrorShader(const Shader* s) { return s ? s : Shader::Find(kErrorShader); }

// A number that fits a float; false for anything else.
bool ReadFloat(const nlohmann::json& j, float& out) {
    try {
        // A throw happens before the assignment, so out keeps its old value on failure.
        out = CheckedNumber<float>(j);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads [x, y, ...] of n numbers (missing ones keep `fill`); false when not such an array.
bool ReadNumbers(const nlohmann::json& j, int n, float fill, float* out) {
    // An empty array is refused as well as one that is too long. When a later element fails, the
    // earlier ones are already in out, so callers may use it only after true. With n = 2 and fill
    // 1, [3] gives 3, 1.
    if (!j.is_array() || j.size() > static_cast<std::size_t>(n) || j.empty()) return false;
    for (int i = 0; i < n; ++i) {
        if (i < static_cast<int>(j.size())) {
            if (!ReadFloat(j[i], out[i])) return false;
        } else {
            out[i] = fill;
        }
    }
    return true;
}

}  // namespace

Material::Material(const Shader* shader) : shader_(shader) {
    if (shader_ == nullptr) {
        Console::LogError("Material: no shader given; using " + std::string(kErrorShader));
        shader_ = OrErrorShader(nullptr);
    }
}

void Material::shader(const Shader* s) {
    if (s == nullptr) {
        Console::LogError("Material.shader: null shader ignored for material '" + name_ + "'");
        return;
    }
    shader_ = s;
}

// Looks only in values_, so a name that has just a texture scale or offset does not count.
bool Material::HasProperty(std::string_view name) const {
    int id = Shader::PropertyToID(name);
    return values_.HasFloat(id) || values_.HasVector(id) || values_.HasTexture(id);
}

// These four accessors are shorthands for the named properties, so they share their values with
// the by-name getters and setters.
std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture("_MainTex"); }
void Material::mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
Color Material::color() const { return GetColor("_Color"); }
void Material::color(const Color& c) { SetColor("_Color", c); }

// The scale is in x and y and the offset in z and w. A name without an entry gets scale 1 and
// offset 0, which leaves texture coordinates unchanged.
Vector4 Material::TextureST(int id) const {
    for (const auto& [key, st] : textureST_)
        if (key == id) return st;
    return {1.0f, 1.0f, 0.0f, 0.0f};
}

// Changes only the scale half of an existing entry, or adds one with a zero offset.
// SetTextureOffset mirrors this, so the two can be called in either order without undoing each
// other.
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    int id = Shader::PropertyToID(name);
    for (auto& [key, st] : textureST_) {
        if (key == id) {
            st.x = scale.x, st.y = scale.y;
            return;
        }
    }
    textureST_.emplace_back(id, Vector4(scale.x, scale.y, 0.0f, 0.0f));
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    int id = Shader::PropertyToID(name);
    for (auto& [key, st] : textureST_) {
        if (key == id) {
            st.z = offset.x, st.w = offset.y;
            return;
        }
    }
    textureST_.emplace_back(id, Vector4(1.0f, 1.0f, offset.x, offset.y));
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 st = TextureST(Shader::PropertyToID(name));
    return {st.x, st.y};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    Vector4 st = TextureST(Shader::PropertyToID(name));
    return {st.z, st.w};
}

// Only disabled passes are stored, in lower case and once each, so a name that was never mentioned
// counts as enabled and letter case does not matter.
void Material::SetShaderPassEnabled(std::string_view passName, bool enabled) {
    std::string key = Lower(passName);
    auto it = std::find(disabledPasses_.begin(), disabledPasses_.end(), key);
    if (enabled && it != disabledPasses_.end()) disabledPasses_.erase(it);
    if (!enabled && it == disabledPasses_.end()) disabledPasses_.push_back(std::move(key));
}

bool Material::GetShaderPassEnabled(std::string_view passName) const {
    return std::find(disabledPasses_.begin(), disabledPasses_.end(), Lower(passName)) ==
           disabledPasses_.end();
}

bool Material::IsPassEnabled(const ShaderPass& pass) const {
    // The empty check spares making a lower-case copy of the name when nothing is disabled.
    return disabledPasses_.empty() || GetShaderPassEnabled(pass.name);
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps the list free of duplicates. Keywords are compared with their case, unlike
    // pass names.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(keywords_, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// The old entry goes first, so a tag has at most one override. An empty value therefore removes
// the override and lets the shader's own tag show again.
void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    std::erase_if(overrideTags_, [&](const auto& t) { return t.first == tag; });
    if (!value.empty()) overrideTags_.emplace_back(tag, value);
}

std::string Material::GetTag(std::string_view tag, bool searchFallbacks,
                             std::string_view defaultValue) const {
    (void)searchFallbacks;  // shaders here have no fallback chain
    for (const auto& [key, value] : overrideTags_)
        if (key == tag) return value;
    if (const std::string* value = shader_->FindTag(tag)) return *value;
    return std::string(defaultValue);
}

// A negative renderQueue_ means no override, so the shader's queue applies; 0 is a real override.
int Material::renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Console::LogError("Material: no material asset '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    std::string name(resourcePath);
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is the
    // name. "mats/Red" and "Red" both give "Red".
    return FromJson(*text, name.substr(name.find_last_of('/') + 1));
}

// Returns null only when the text does not parse or is not an object. A missing or unknown shader
// is logged and the material is still built, with the error shader.
std::shared_ptr<Material> Material::FromJson(std::string_view json, std::string name) {
    const std::string where = "Material '" + name + "': ";
    FileError error;
    auto parsed = JsonDocument::Parse(json, name, error);
    if (!parsed || !parsed->is_object()) {
        Console::LogError(where + (parsed ? "not a JSON object" : error.Detail()));
        return nullptr;
    }
    const nlohmann::json& j = *parsed;
    const Shader* shader = nullptr;
    if (auto it = j.find("shader"); it != j.end() && it->is_string()) {
        shader = Shader::Find(it->get<std::string>());
        if (shader == nullptr)
            Console::LogError(where + "unknown shader '" + it->get<std::string>() + "'");
    } else {
        Console::LogError(where + "no \"shader\" name");
    }
    // The fallback is chosen before construction, so the constructor does not log a second error
    // as long as the error shader is found.
    auto m = std::make_shared<Material>(OrErrorShader(shader));
    m->name(name);

    // Gives null both for an absent section, silently, and for one of the wrong type, after
    // logging, so the callers simply skip it. The pointer refers into the parsed document and is
    // valid only while that lives.
    auto section = [&](const char* key) -> const nlohmann::json* {
        auto it = j.find(key);
        if (it == j.end()) return nullptr;
        if (!it->is_object()) {
            Console::LogError(where + "\"" + key + "\" is not an object; skipped");
            return nullptr;
        }
        return &*it;
    };
    if (const auto* floats = section("floats")) {
        for (const auto& [k, v] : floats->items()) {
            if (float f = 0; ReadFloat(v, f)) {
                m->SetFloat(k, f);
            } else {
                Console::LogError(where + "float \"" + k + "\" is not a float number; skipped");
            }
        }
    }
    // Both kinds are stored as vectors and differ in the fill for missing numbers: [1, 0.5, 0]
    // gets a fourth value of 1 as a colour but 0 as a vector. Colours are applied second, so for a
    // name in both sections the colour is set last.
    for (const char* kind : {"vectors", "colors"}) {
        const bool isColor = kind[0] == 'c';
        if (const auto* list = section(kind)) {
            for (const auto& [k, v] : list->items()) {
                float f[4];
                if (ReadNumbers(v, 4, isColor ? 1.0f : 0.0f, f)) {
                    m->SetVector(k, Vector4(f[0], f[1], f[2], f[3]));
                } else {
                    Console::LogError(where + "\"" + k + "\" is not an array of 1 to 4 numbers; skipped");
                }
            }
        }
    }
    if (const auto* textures = section("textures")) {
        for (const auto& [k, v] : textures->items()) {
            if (!v.is_object()) {
                Console::LogError(where + "texture \"" + k + "\" is not an object; skipped");
                continue;
            }
            // Shared by scale and offset, and read only after ReadNumbers succeeds. A scale of [2]
            // becomes (2, 1), an offset of [0.5] becomes (0.5, 0).
            float pair[2];
            if (auto s = v.find("scale"); s != v.end()) {
                if (ReadNumbers(*s, 2, 1.0f, pair)) m->SetTextureScale(k, {pair[0], pair[1]});
                else Console::LogError(where + "scale of \"" + k + "\" skipped");
            }
            if (auto o = v.find("offset"); o != v.end()) {
                if (ReadNumbers(*o, 2, 0.0f, pair)) m->SetTextureOffset(k, {pair[0], pair[1]});
                else Console::LogError(where + "offset of \"" + k + "\" skipped");
            }
            // An explicit null is accepted silently as no texture. When loading yields nothing the
            // property is left unset, while the scale and offset read above still stand.
            if (auto t = v.find("texture"); t != v.end()) {
                if (t->is_string()) {
                    if (auto tex = Texture2D::LoadFromResources(t->get<std::string>()))
                        m->SetTexture(k, std::move(tex));
                } else if (!t->is_null()) {
                    Console::LogError(where + "texture of \"" + k + "\" is not a path; skipped");
                }
            }
        }
    }
    if (auto it = j.find("disabledPasses"); it != j.end()) {
        if (it->is_array()) {
            // Entries that are not strings are passed over without a message, here and in the
            // keywords below.
            for (const auto& p : *it)
                if (p.is_string()) m->SetShaderPassEnabled(p.get<std::string>(), false);
        } else {
            Console::LogError(where + "\"disabledPasses\" is not an array; skipped");
        }
    }
    if (auto it = j.find("keywords"); it != j.end()) {
        if (it->is_array()) {
            for (const auto& k : *it)
                if (k.is_string()) m->EnableKeyword(k.get<std::string>());
        } else {
            Console::LogError(where + "\"keywords\" is not an array; skipped");
        }
    }
    if (const auto* tags = section("tags")) {
        for (const auto& [k, v] : tags->items()) {
            if (v.is_string()) m->SetOverrideTag(k, v.get<std::string>());
            else Console::LogError(where + "tag \"" + k + "\" is not a string; skipped");
        }
    }
    if (auto it = j.find("renderQueue"); it != j.end()) {
        try {
            // The throw sends a non-integer to the same handler as a number CheckedNumber refuses;
            // either way the queue is left as it was.
            if (!it->is_number_integer()) throw std::invalid_argument("not an integer");
            m->renderQueue(CheckedNumber<int>(*it));
        } catch (const std::exception&) {
            Console::LogError(where + "\"renderQueue\" is not an integer; skipped");
        }
    }
    return m;
}

}  // namespace Engine
