#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Engine {

// The newest object of one kind that one thread publishes and others read: a frame's data
// object stored on a framework thread and read anywhere, a list of receivers swapped whole, a
// context captured at start. A store replaces the object whole; a load gives a reference that
// stays valid however many stores follow. Any thread.
//
// A lock held only to copy or swap the pointer (a replaced object is released after it), in
// place of std::atomic<std::shared_ptr>: the standard library of this toolchain releases the
// internal lock of that type after a load without ordering it before the next store, a race
// ThreadSanitizer rightly reports.
template <class T>
class Published {
public:
    Published() = default;
    explicit Published(std::shared_ptr<T> value) : value_(std::move(value)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    std::shared_ptr<T> load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(std::shared_ptr<T> value) {
        {
            std::lock_guard lock(mutex_);
            value_.swap(value);
        }
        // `value` holds the replaced object now: released here, outside the lock.
    }
    // Stores `value` only while the object held is `expected` (nullptr: none is held); false,
    // and nothing changed, otherwise.
    bool ReplaceIf(const T* expected, std::shared_ptr<T> value) {
        {
            std::lock_guard lock(mutex_);
            if (value_.get() != expected) return false;
            value_.swap(value);
        }
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace Engine
