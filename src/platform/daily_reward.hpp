#pragma once
// The daily reward calendar's class-wide prize-claimed notification. The calendar raises it
// inside its claim action with the claimed day, counted from 1; whoever pays the prizes
// subscribes while it is enabled.
#include <functional>
#include <utility>
#include <vector>

namespace seabed {

class DailyRewardNotice {
public:
    using Listener = std::function<void(int day)>;

    // Returns a token for Unsubscribe.
    static int Subscribe(Listener listener) {
        auto& list = Listeners();
        const int token = ++NextToken();
        list.push_back({token, std::move(listener)});
        return token;
    }
    static void Unsubscribe(int token) {
        auto& list = Listeners();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->first == token) {
                list.erase(it);
                return;
            }
    }
    static int ListenerCount() { return static_cast<int>(Listeners().size()); }

    // Called by the calendar. A listener may unsubscribe while it is told.
    static void PrizeClaimed(int day) {
        const auto copy = Listeners();
        for (const auto& [token, fn] : copy)
            if (fn) fn(day);
    }

private:
    static std::vector<std::pair<int, Listener>>& Listeners() {
        static std::vector<std::pair<int, Listener>> list;
        return list;
    }
    static int& NextToken() {
        static int next = 0;
        return next;
    }
};

}  // namespace seabed
