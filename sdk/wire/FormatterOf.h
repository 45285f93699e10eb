#pragma once

#include <atomic>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "sdk/wire/BuiltinFormatters.h"
#include "sdk/wire/FormatterNotRegisteredException.h"
#include "sdk/wire/IFormatterResolver.h"
#include "sdk/wire/ResolverChain.h"
#include "sdk/wire/TypeName.h"
#include "sdk/wire/UntypedValueFormatter.h"

namespace Vantrix::V0::Wire {

// A type names its own codec with a declaration found by argument-dependent lookup in the
// type's namespace, `F KvarSelfFormatter(T*);` (see KVAR_SELF_FORMATTED); the serializer's
// second standard resolver serves such types. Record declarations do not do this: records
// are served by their module's lookup table.
void KvarSelfFormatter() = delete;

template <class T>
concept SelfFormatted = requires {
    KvarSelfFormatter(static_cast<T*>(nullptr));
};

template <class F>
std::unique_ptr<IFormatterBase> MakeFormatter() {
    return std::make_unique<F>();
}

template <class T>
FormatterRequest FormatterRequestFor() {
    FormatterRequest request{typeid(T), TypeName<T>()};
    if constexpr (!std::is_void_v<BuiltinFormatterOf<T>>) {
        request.builtin = &MakeFormatter<BuiltinFormatterOf<T>>;
    }
    if constexpr (SelfFormatted<T>) {
        request.selfNamed = &MakeFormatter<decltype(KvarSelfFormatter(static_cast<T*>(nullptr)))>;
    }
    if constexpr (std::is_same_v<T, UntypedValue>) {
        request.untyped = &MakeFormatter<UntypedValueFormatter>;
    }
    return request;
}

// The codec of T from the installed resolver chain, looked up once and kept. Any thread.
// Throws FormatterNotRegisteredException when no resolver has one (or no chain is installed;
// that answer is not kept, so a later installation is seen).
template <class T>
const IMessagePackFormatter<T>& FormatterOf() {
    static std::atomic<const IMessagePackFormatter<T>*> cached{nullptr};
    if (const auto* formatter = cached.load(std::memory_order_acquire)) return *formatter;
    const ResolverChain* chain = ResolverChain::Installed();
    if (!chain) throw FormatterNotRegisteredException(TypeName<T>(), "(no resolver installed)");
    const IFormatterBase* found = chain->GetFormatter(FormatterRequestFor<T>());
    const auto* formatter = dynamic_cast<const IMessagePackFormatter<T>*>(found);
    if (!formatter) throw FormatterNotRegisteredException(TypeName<T>(), chain->Name());
    cached.store(formatter, std::memory_order_release);
    return *formatter;
}

}  // namespace Vantrix::V0::Wire
