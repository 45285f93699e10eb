#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Vantrix::V0::Wire {

// A small dictionary that enumerates its entries in insertion order, so that a decoded map is
// written back with its entries where they were. Lookups are linear: wire dictionaries hold a
// handful of entries (calibrations per camera, channels per stream).
template <class K, class V>
class OrderedDictionary {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) InsertOrAssign(entry.first, entry.second);
    }

    // The value under key, added (value-initialised) at the end when the key is new.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != entries_.end()) return it->second;
        return entries_.emplace_back(key, V{}).second;
    }
    // Replaces the value of an existing key in place, else appends the entry.
    void InsertOrAssign(const K& key, V value) {
        auto it = find(key);
        if (it != entries_.end()) {
            it->second = std::move(value);
        } else {
            entries_.emplace_back(key, std::move(value));
        }
    }
    bool Remove(const K& key) {
        auto it = find(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    bool Contains(const K& key) const { return find(key) != entries_.end(); }

    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    void clear() { entries_.clear(); }

    friend bool operator==(const OrderedDictionary&, const OrderedDictionary&) = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace Vantrix::V0::Wire
