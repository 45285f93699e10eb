#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

// The enabled components of one kind (cameras, renderers, canvases), kept by their OnEnable /
// OnDisable, with the order in which each was last enabled for stable sorting. Main thread only.
template <class T>
class EnabledList {
public:
    // Returns the component's enable order.
    std::uint64_t Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
        return ++counter_;
    }
    void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::uint64_t counter_ = 0;
};

}  // namespace Engine
