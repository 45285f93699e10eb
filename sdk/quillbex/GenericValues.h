#pragma once

#include <array>
#include <string>

#include "sdk/quillbex/RecordText.h"

// Small generic values that the motion-sensor and pose records carry, as base classes (a range
// property is a Scalar<float> with a key) and as nested values (a misalignment holds a
// Matrix<float> and a Vector3<float>). They have no key and no codec of their own: the resolver
// chain serves none of them, so a record that nests one cannot be encoded, nor decoded once the
// nested entry is present (the codec lookup fails as for any type without a codec).
namespace Quillbex {

template <class T>
class Vector3 {
public:
    T x{};
    T y{};
    T z{};

    // "Vector3(1, 2.5, -3)"
    std::string ToString() const { return RecordText::Format("Vector3({0}, {1}, {2})", x, y, z); }
};

// All four components are zero when new, so a new quaternion is not the identity rotation.
template <class T>
class Quaternion {
public:
    T x{};
    T y{};
    T z{};
    T w{};

    // "Quaternion(0, 0, 0, 1)"
    std::string ToString() const {
        return RecordText::Format("Quaternion({0}, {1}, {2}, {3})", x, y, z, w);
    }
};

// A 3 by 3 matrix; Element()[i] is row i. The shape is fixed, the elements are writable.
template <class T>
class Matrix {
public:
    using Rows = std::array<std::array<T, 3>, 3>;

    Rows& Element() { return element_; }
    const Rows& Element() const { return element_; }

    // "Matrix([1, 0, 0], [0, 1, 0], [0, 0, 1])"
    std::string ToString() const {
        const auto row = [this](std::size_t i) {
            return RecordText::Format("{0}, {1}, {2}", element_[i][0], element_[i][1],
                                      element_[i][2]);
        };
        return RecordText::Format("Matrix([{0}], [{1}], [{2}])", row(0), row(1), row(2));
    }

private:
    Rows element_{};
};

template <class T>
class Scalar {
public:
    T value{};

    // "Scalar(2)"
    std::string ToString() const { return RecordText::Format("Scalar({0})", value); }
};

}  // namespace Quillbex
