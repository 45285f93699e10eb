#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/wire/OrderedDictionary.h"

// The member types that property records are declared with. Record classes are held by
// reference (`Ref`) because they may be null on the wire (nil) and are shared like the objects
// they stand for; texts, byte arrays, lists and dictionaries may be null too, which is distinct
// from empty. Value records (points, matrices) are plain members and never null.
namespace Vantrix::V0::Wire {

// A record of class kind; null travels as nil.
template <class T>
using Ref = std::shared_ptr<T>;

// A text; null (nullopt) travels as nil and differs from the empty text.
using Text = std::optional<std::string>;

// A byte array, written as MessagePack binary; null travels as nil.
using Bytes = std::optional<std::vector<std::uint8_t>>;

// An array or list; null travels as nil.
template <class T>
using List = std::optional<std::vector<T>>;

// A dictionary, written in its insertion order; null travels as nil.
template <class K, class V>
using Dict = std::optional<OrderedDictionary<K, V>>;

}  // namespace Vantrix::V0::Wire
