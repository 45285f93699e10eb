#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathJson.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"

namespace Engine {

// Turns a reference value of a file ({"ref": "Root/Child"} or null) into the object it names
// while the file's objects are built. Throws std::runtime_error saying what is missing.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Object* Resolve(const nlohmann::json& value) = 0;
};

// Turns an object into a reference value when objects are copied.
class RefWriter {
public:
    virtual ~RefWriter() = default;
    virtual nlohmann::json Write(const Object* target) = 0;
};

// One editor-set field of a component type: how to read it from a file and write it back.
// `read` throws (std::exception) on a value of the wrong shape; the loader reports it with
// the file and field.
struct FieldInfo {
    std::string name;
    bool isReference = false;
    std::function<void(Component&, const nlohmann::json&, RefResolver&)> read;
    std::function<nlohmann::json(const Component&, RefWriter&)> write;
};

namespace detail {

template <class T>
struct RefTarget {
    static constexpr bool single = false;
    static constexpr bool list = false;
};
template <class U>
struct RefTarget<Ref<U>> {
    using Target = U;
    static constexpr bool single = true;
    static constexpr bool list = false;
};
template <class U>
struct RefTarget<std::vector<Ref<U>>> {
    using Target = U;
    static constexpr bool single = false;
    static constexpr bool list = true;
};

// The U that a referenced object stands for: the object itself, its scene object, or the
// first component of type U on the scene object.
template <class U>
U* AsReferenceTarget(Object* o) {
    if (!o) return nullptr;
    if (U* u = dynamic_cast<U*>(o)) return u;
    if constexpr (std::is_same_v<U, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    } else if (auto* go = dynamic_cast<GameObject*>(o)) {
        return go->GetComponent<U>();
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        return c->gameObject().GetComponent<U>();
    }
    return nullptr;
}

template <class U>
Ref<U> ReadReference(const nlohmann::json& value, RefResolver& resolver) {
    Object* o = resolver.Resolve(value);
    if (!o) return {};
    U* u = AsReferenceTarget<U>(o);
    if (!u) throw std::runtime_error("\"" + o->name() + "\" has no " + TypeName(typeid(U)));
    return Ref<U>(u);
}

// A field type that reads and writes itself and resolves references on the way:
// `void ReadField(const json&, RefResolver&)` (throws on a bad value) and
// `json WriteField(RefWriter&) const`.
template <class M>
concept ReadsWithReferences = requires(M m, const M cm, const nlohmann::json& j, RefResolver& r,
                                       RefWriter& w) {
    m.ReadField(j, r);
    { cm.WriteField(w) } -> std::convertible_to<nlohmann::json>;
};

template <class V>
struct IsNumber : std::bool_constant<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>> {};
template <class V>
struct IsNumberList : std::false_type {};
template <class V>
struct IsNumberList<std::vector<V>> : IsNumber<V> {};

// A plain field's value: numbers (and lists of them) are range-checked, since converting a
// value the member cannot hold (1e300 into a float) is undefined behaviour.
template <class M>
M ReadValue(const nlohmann::json& v) {
    if constexpr (IsNumber<M>::value) {
        return CheckedNumber<M>(v);
    } else if constexpr (IsNumberList<M>::value) {
        if (!v.is_array()) throw std::invalid_argument("expected an array of numbers");
        M list;
        for (const auto& item : v) list.push_back(CheckedNumber<typename M::value_type>(item));
        return list;
    } else {
        return v.get<M>();
    }
}

}  // namespace detail

// The editor-set fields of component type T, declared once in the type:
//
//     class Spinner : public Engine::Component {
//     public:
//         float speed = 90;                       // the default is the member's initialiser
//         Engine::Ref<Engine::Transform> pivot;   // {"ref": "Root/Pivot"} in a file
//         static void DeclareFields(Engine::FieldList<Spinner>& f) {
//             f.Field("speed", &Spinner::speed).Field("pivot", &Spinner::pivot);
//         }
//     };
//
// ComponentRegistry::Register<T> calls DeclareFields once; the list serves file loading (a
// key absent from the file leaves the member's default), copying and the defaults dump.
// Field types: whatever nlohmann::json converts (numbers, bool, string, vectors, maps, enums
// with NLOHMANN_JSON_SERIALIZE_ENUM), the math types (MathJson.h), Ref<U> and
// std::vector<Ref<U>>. Members of base classes may be declared by a derived type.
template <class T>
class FieldList {
public:
    template <class M, class C>
    requires std::is_base_of_v<C, T> FieldList& Field(std::string name, M C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        using R = detail::RefTarget<M>;
        if constexpr (R::single) {
            using U = typename R::Target;
            info.isReference = true;
            info.read = [member](Component& c, const nlohmann::json& v, RefResolver& r) {
                static_cast<T&>(c).*member = detail::ReadReference<U>(v, r);
            };
            info.write = [member](const Component& c, RefWriter& w) {
                return w.Write((static_cast<const T&>(c).*member).get());
            };
        } else if constexpr (R::list) {
            using U = typename R::Target;
            info.isReference = true;
            info.read = [member](Component& c, const nlohmann::json& v, RefResolver& r) {
                if (!v.is_array()) throw std::invalid_argument("expected an array of references");
                M list;
                for (const auto& item : v) list.push_back(detail::ReadReference<U>(item, r));
                static_cast<T&>(c).*member = std::move(list);
            };
            info.write = [member](const Component& c, RefWriter& w) {
                nlohmann::json out = nlohmann::json::array();
                for (const auto& ref : static_cast<const T&>(c).*member)
                    out.push_back(w.Write(ref.get()));
                return out;
            };
        } else if constexpr (detail::ReadsWithReferences<M>) {
            // A value that holds references of its own (an event's bound listeners).
            info.isReference = true;
            info.read = [member](Component& c, const nlohmann::json& v, RefResolver& r) {
                (static_cast<T&>(c).*member).ReadField(v, r);
            };
            info.write = [member](const Component& c, RefWriter& w) {
                return (static_cast<const T&>(c).*member).WriteField(w);
            };
        } else {
            info.read = [member](Component& c, const nlohmann::json& v, RefResolver&) {
                static_cast<T&>(c).*member = detail::ReadValue<M>(v);
            };
            info.write = [member](const Component& c, RefWriter&) {
                return nlohmann::json(static_cast<const T&>(c).*member);
            };
        }
        fields_.push_back(std::move(info));
        return *this;
    }

    // A class-wide (static) value of T that scene data may set: loading any T's fields sets it
    // for the whole class; writing reports its current value.
    template <class M>
    FieldList& ClassField(std::string name, M* member) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](Component&, const nlohmann::json& v, RefResolver&) { *member = detail::ReadValue<M>(v); };
        info.write = [member](const Component&, RefWriter&) { return nlohmann::json(*member); };
        fields_.push_back(std::move(info));
        return *this;
    }

    std::vector<FieldInfo>& fields() { return fields_; }

private:
    std::vector<FieldInfo> fields_;
};

}  // namespace Engine
