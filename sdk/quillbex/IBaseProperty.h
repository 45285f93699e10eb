#pragma once

#include <string_view>

namespace Quillbex {

// A property record exchanged with a stream: the record travels as a MessagePack map under
// its key, which is never part of the map. Each record class also has a class constant
// `ConstKey` with that key. Records are plain values used by one thread at a time.
class IBaseProperty {
public:
    virtual ~IBaseProperty() = default;
    virtual std::string_view Key() const = 0;

protected:
    IBaseProperty() = default;
    IBaseProperty(const IBaseProperty&) = default;
    IBaseProperty& operator=(const IBaseProperty&) = default;
};

}  // namespace Quillbex
