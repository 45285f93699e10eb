#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/JsonAssetLoad.h"

namespace Engine {
namespace {

using nlohmann::json;

// Bounds that keep a damaged or hostile asset from asking for absurd amounts of work.
constexpr std::size_t kMaxCurves = 4096;
constexpr std::size_t kMaxKeys = 100000;

struct ClipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const json& j, const std::string& where) {
    if (!j.is_number()) throw ClipError(where + ": expected a number");
    float v = j.get<float>();
    if (!std::isfinite(v)) throw ClipError(where + ": not a finite number");
    return v;
}

int Channel(std::string_view c, std::string_view names) {
    if (c.size() != 1) return -1;
    auto pos = names.find(c[0]);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

}  // namespace

bool AnimationBinding::Parse(std::string_view property, AnimationBinding& out) {
    struct Prefix {
        std::string_view text;
        Kind kind;
    };
    static constexpr Prefix kTransform[] = {{"localPosition.", Kind::LocalPosition},
                                            {"localEulerAngles.", Kind::LocalEulerAngles},
                                            {"localScale.", Kind::LocalScale}};
    for (const auto& p : kTransform) {
        if (property.substr(0, p.text.size()) == p.text) {
            int c = Channel(property.substr(p.text.size()), "xyz");
            if (c < 0) return false;
            out.kind = p.kind;
            out.component = c;
            return true;
        }
    }
    if (property == "alpha") {
        out.kind = Kind::Alpha;
        out.component = 3;
        return true;
    }
    constexpr std::string_view kMaterial = "material.";
    if (property.substr(0, kMaterial.size()) == kMaterial) {
        std::string_view rest = property.substr(kMaterial.size());
        if (rest.empty()) return false;
        auto dot = rest.find('.');
        if (dot == std::string_view::npos) {
            out.kind = Kind::MaterialFloat;
            out.materialName = std::string(rest);
            return true;
        }
        int c = Channel(rest.substr(dot + 1), "rgba");
        if (c < 0 || dot == 0) return false;
        out.kind = Kind::MaterialColor;
        out.materialName = std::string(rest.substr(0, dot));
        out.component = c;
        return true;
    }
    return false;
}

std::string AnimationBinding::Key() const {
    return path + "|" + std::to_string(static_cast<int>(kind)) + "|" + materialName + "|" +
           std::to_string(component);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Curve> curves,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(length), loop_(loop), curves_(std::move(curves)),
      events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<AnimationClip> AnimationClip::FromValue(const json& j, std::string name,
                                                        std::string& error) {
    try {
        if (!j.is_object()) throw ClipError("expected an object");
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (key != "type" && key != "length" && key != "loop" && key != "curves" &&
                key != "name" && key != "events")
                throw ClipError(key + ": unknown key");
        }
        if (j.contains("type") && j["type"] != "AnimationClip")
            throw ClipError("type: expected \"AnimationClip\"");
        if (!j.contains("curves") || !j["curves"].is_array())
            throw ClipError("curves: expected an array");
        const json& curves = j["curves"];
        if (curves.size() > kMaxCurves) throw ClipError("curves: more than 4096 curves");
        std::vector<Curve> out;
        float lastKey = 0;
        std::size_t totalKeys = 0;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const std::string where = "curves[" + std::to_string(i) + "]";
            const json& c = curves[i];
            if (!c.is_object()) throw ClipError(where + ": expected an object");
            Curve curve;
            curve.binding.path = c.value("path", std::string());
            if (!c.contains("property") || !c["property"].is_string())
                throw ClipError(where + ".property: expected a text");
            const std::string property = c["property"].get<std::string>();
            if (!AnimationBinding::Parse(property, curve.binding))
                throw ClipError(where + ".property: \"" + property + "\" names no animatable value");
            if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
                throw ClipError(where + ".keys: expected a non-empty array of [time, value]");
            totalKeys += c["keys"].size();
            if (totalKeys > kMaxKeys) throw ClipError(where + ".keys: more than 100000 keys");
            std::vector<Keyframe> keys;
            for (std::size_t k = 0; k < c["keys"].size(); ++k) {
                const json& key = c["keys"][k];
                const std::string kw = where + ".keys[" + std::to_string(k) + "]";
                if (!key.is_array() || key.size() != 2) throw ClipError(kw + ": expected [time, value]");
                Keyframe kf{Number(key[0], kw), Number(key[1], kw)};
                if (kf.time < 0) throw ClipError(kw + ": negative time");
                keys.push_back(kf);
            }
            bool stepped = c.value("stepped", false);
            curve.curve = AnimationCurve(std::move(keys), stepped);
            lastKey = std::max(lastKey, curve.curve.length());
            out.push_back(std::move(curve));
        }
        std::vector<AnimationEvent> events;
        const json noEvents = json::array();
        const json& list = j.contains("events") ? j["events"] : noEvents;
        if (!list.is_array() || list.size() > kMaxCurves) throw ClipError("events: expected an array (at most 4096)");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "events[" + std::to_string(i) + "]";
            const json& e = list[i];
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                e["function"].get<std::string>().empty())
                throw ClipError(where + ": expected an object with a \"function\" name");
            AnimationEvent ev;
            ev.time = e.contains("time") ? Number(e["time"], where + ".time") : 0.0f;
            if (ev.time < 0) throw ClipError(where + ".time: negative");
            ev.functionName = e["function"].get<std::string>();
            if (e.contains("string")) {
                if (!e["string"].is_string()) throw ClipError(where + ".string: expected a text");
                ev.stringParameter = e["string"].get<std::string>();
            }
            if (e.contains("float")) ev.floatParameter = Number(e["float"], where + ".float");
            if (e.contains("int")) ev.intParameter = static_cast<int>(Number(e["int"], where + ".int"));
            lastKey = std::max(lastKey, ev.time);
            events.push_back(std::move(ev));
        }
        float length = j.contains("length") ? Number(j["length"], "length") : lastKey;
        if (length < 0) throw ClipError("length: negative");
        bool loop = j.contains("loop") ? j["loop"].get<bool>() : false;
        return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(out),
                                               std::move(events));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string name,
                                                       std::string& error) {
    json j = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    return FromValue(j, std::move(name), error);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view resourcePath,
                                                   std::string& error) {
    return detail::LoadJsonAsset<AnimationClip>(resourcePath, error, &AnimationClip::FromJson);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view resourcePath) {
    return detail::LoadJsonAssetOrLog<AnimationClip>(resourcePath, "AnimationClip",
                                                     &AnimationClip::FromJson);
}

}  // namespace Engine
