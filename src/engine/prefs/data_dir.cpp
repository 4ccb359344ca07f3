#include "engine/prefs/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web/page_bridge.hpp"
#endif

namespace seabed {
namespace {

// A relative or empty value would make the store's place depend on the working directory, so
// such values are treated as unset.
bool IsUsable(const char* value) {
    return value != nullptr && value[0] != '\0' && std::filesystem::path(value).is_absolute();
}

// HOME can be missing under some service managers; the password database still knows.
std::filesystem::path AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || !IsUsable(found->pw_dir)) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    // In the browser the only folder that outlives the page is the one it mounts on IndexedDB.
    return std::filesystem::path(web::kPersistentDir) / "seabed";
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsUsable(xdg)) {
        return std::filesystem::path(xdg) / "seabed";
    }
    std::filesystem::path home;
    if (const char* env_home = std::getenv("HOME"); IsUsable(env_home)) {
        home = env_home;
    } else {
        home = AccountHome();
    }
    if (home.empty()) {
        // Still give the game somewhere to write rather than refusing to start.
        std::error_code error;
        home = std::filesystem::current_path(error);
        log::Error("no home folder found; keeping game data under {}", home.string());
    }
    return home / ".local" / "share" / "seabed";
}

}  // namespace seabed
