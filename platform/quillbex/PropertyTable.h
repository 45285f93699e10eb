#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/quillbex/PropertyRequest.h"
#include "platform/quillbex/ReplyWriter.h"

namespace Platform::Quillbex {

// The properties a stream answers, by key, in the order added (the order the framework lists
// them in). A getter reads the decoded request and writes the answer; a setter reads the
// decoded value. Handlers refuse with FrameworkError. A property without getter (or setter) is
// write-only (read-only).
class PropertyTable {
public:
    using Getter = std::function<void(const PropertyRequest& request, ReplyWriter& reply)>;
    using Setter = std::function<void(const PropertyRequest& value)>;

    struct Entry {
        std::string key;
        Getter get;
        Setter set;
    };

    void Add(std::string key, Getter get, Setter set = nullptr);

    std::size_t Count() const { return entries_.size(); }
    // Key texts stay valid as long as the table: entries never move.
    const std::string& KeyAt(std::size_t index) const { return entries_[index].key; }
    const Entry* Find(std::string_view key) const;

private:
    std::deque<Entry> entries_;
};

}  // namespace Platform::Quillbex
