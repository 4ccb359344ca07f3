#pragma once
// A class-wide notification: listeners subscribe with a function and get a token to leave.
// Raising copies the list first, so a listener may leave (or join) while it is told.
#include <functional>
#include <utility>
#include <vector>

namespace seabed {

template <class... Args>
class Notification {
public:
    using Listener = std::function<void(Args...)>;

    int Subscribe(Listener listener) {
        listeners_.push_back({++next_, std::move(listener)});
        return next_;
    }
    void Unsubscribe(int token) {
        std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
    }
    bool empty() const { return listeners_.empty(); }
    void Raise(Args... args) const {
        const auto copy = listeners_;
        for (const auto& [token, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 0;
};

}  // namespace seabed
