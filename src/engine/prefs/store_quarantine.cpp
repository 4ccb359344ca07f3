#include "engine/prefs/store_quarantine.hpp"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/log.hpp"

namespace seabed {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.native() + suffix);
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), length);
}

// A name no earlier move has taken, for the main file and every companion, so that a second
// damaged file in the same second never overwrites the first one's remains.
fs::path FreeAsideName(const fs::path& file) {
    const std::string base = file.native() + ".corrupt-" + UtcStamp();
    for (int attempt = 0;; ++attempt) {
        fs::path candidate(attempt == 0 ? base : base + "." + std::to_string(attempt));
        bool taken = Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || Exists(WithSuffix(candidate, suffix));
        }
        if (!taken) return candidate;
    }
}

}  // namespace

bool HasStoreCompanions(const fs::path& file) {
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(file, suffix))) return true;
    }
    return false;
}

std::optional<fs::path> MoveStoreAside(const fs::path& file) {
    const fs::path aside = FreeAsideName(file);
    bool all_moved = true;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        const fs::path to = WithSuffix(aside, suffix);
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            log::Error("preferences: could not move {} to {}: {}", from.string(), to.string(),
                       error.message());
            all_moved = false;
        }
    }
    // A journal left behind would be replayed into the fresh store (or deleted by it), so the
    // caller must not create one at the old name.
    if (!all_moved) return std::nullopt;
    return aside;
}

}  // namespace seabed
