#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

namespace detail {
// One counter for every delegate type, so that no two callables share an identity.
inline std::atomic<std::uint64_t> nextDelegateId{1};
}  // namespace detail

template <typename Signature>
class Delegate;

// A callable with an identity, so that an event can remove what was added to it:
// - a free or static function: same function;
// - a member function bound to an object (Delegate(this, &Foo::OnFrame)): same function on
//   the same object, so naming it again removes it;
// - any other callable (a lambda): the delegate itself, shared by its copies; keep a copy to
//   remove it later.
// The bound object is not owned: remove the handler before the object goes away.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    Delegate(R (*function)(Args...)) : call_(function) {  // NOLINT: implicit, like a handler name
        if (function) std::memcpy(key_.method.data(), &function, sizeof(function));
    }

    template <typename C, typename Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::is_invocable_r_v<R, Method, C*, Args...>
        Delegate(C* object, Method method)
        : call_([object, method](Args... args) -> R {
              return std::invoke(method, object, std::forward<Args>(args)...);
          }) {
        static_assert(sizeof(Method) <= kMethodBytes, "member function pointer too large");
        key_.object = object;
        key_.type = &typeid(Method);
        std::memcpy(key_.method.data(), &method, sizeof(Method));
    }

    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& callable)  // NOLINT: implicit, so lambdas can be added directly
        : call_(std::forward<F>(callable)) {
        key_.unique = detail::nextDelegateId.fetch_add(1, std::memory_order_relaxed);
    }

    R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }

    // Identity, not behaviour: see the class comment.
    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.key_.object != b.key_.object || a.key_.unique != b.key_.unique) return false;
        if ((a.key_.type == nullptr) != (b.key_.type == nullptr)) return false;
        if (a.key_.type && *a.key_.type != *b.key_.type) return false;
        return a.key_.method == b.key_.method;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    struct Key {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, kMethodBytes> method{};
        std::uint64_t unique = 0;
    };
    std::function<R(Args...)> call_;
    Key key_;
};

}  // namespace Engine
