/*
 * Keeps one entry per key in insertion order and finds it by linear search.
 */
#include "platform/quillbex/PropertyTable.h"

namespace Platform::Quillbex {

void PropertyTable::Add(std::string key, Getter get, Setter set) {
    // Adding a known key replaces both handlers in place, so its position stays the same.
    for (auto& entry : entries_) {
        if (entry.key == key) {
            entry.get = std::move(get);
            entry.set = std::move(set);
            return;
        }
    }
    entries_.push_back({std::move(key), std::move(get), std::move(set)});
}

const PropertyTable::Entry* PropertyTable::Find(std::string_view key) const {
    for (const auto& entry : entries_) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

}  // namespace Platform::Quillbex
