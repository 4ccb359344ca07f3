#pragma once
// A list that is refilled every frame without giving memory back: Clear() keeps the slots, and
// Add() hands out a slot that was used before (its strings and vectors keep their capacity), so
// a scene of steady size allocates nothing once it has been drawn a few times.
#include <cstddef>
#include <vector>

namespace seabed::gfx {

template <class T>
class FrameList {
public:
    // A reused slot is reset with its Reset() member when it has one (to keep string capacity),
    // otherwise assigned a fresh value.
    T& Add() {
        if (count_ == items_.size()) {
            items_.emplace_back();
        } else if constexpr (requires(T & t) { t.Reset(); }) {
            items_[count_].Reset();
        } else {
            items_[count_] = T{};
        }
        return items_[count_++];
    }
    void Clear() { count_ = 0; }
    // Drops the last Add() (a caller that found out the item is not worth drawing).
    void PopBack() {
        if (count_ > 0) --count_;
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + count_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + count_; }

private:
    std::vector<T> items_;
    std::size_t count_ = 0;
};

}  // namespace seabed::gfx
