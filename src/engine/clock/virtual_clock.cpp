/*
 * Keeps a wall clock as the sum of a fixed start, an adjustable offset and the whole seconds told
 * by a callback. Commands change only the offset, so time runs on from wherever it was moved.
 */
#include "engine/clock/virtual_clock.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace seabed {

VirtualClock::VirtualClock(LocalSeconds start, std::function<double()> elapsed)
    : start_(start), elapsed_(std::move(elapsed)) {}

LocalSeconds VirtualClock::Elapsed() const {
    // The small addition keeps summed frame times from falling just short of a second: ten steps
    // of 0.1 add up to slightly less than 1 but count as 1.
    return elapsed_ ? static_cast<LocalSeconds>(std::floor(elapsed_() + 1e-9)) : 0;
}

LocalSeconds VirtualClock::Now() const { return start_ + offset_ + Elapsed(); }

bool VirtualClock::Command(const std::vector<std::string>& w, std::string& error) {
    if (w.size() == 3 && w[1] == "advance") {
        try {
            std::size_t used = 0;
            const double s = std::stod(w[2], &used);
            // Trailing text, infinities and huge values join stod's own failures in the catch
            // below.
            if (used != w[2].size() || !std::isfinite(s) || std::fabs(s) > 1e12) throw 0;
            Advance(static_cast<LocalSeconds>(std::llround(s)));
            return true;
        } catch (...) {
            error = "clock advance needs a number of seconds, got " + w[2];
            return false;
        }
    }
    if (w.size() == 3 && w[1] == "set") {
        const auto t = ParseLocalDateTime(w[2]);
        if (!t) {
            error = "clock set needs a local date-time like 2026-12-22T21:50:00, got " + w[2];
            return false;
        }
        Set(*t);
        return true;
    }
    error = "usage: clock advance SECONDS | clock set YYYY-MM-DDTHH:MM:SS";
    return false;
}

}  // namespace seabed
