#pragma once
// The game's configuration asset ("GameData" among the packaged resources, a JSON file under
// assets/config/), loaded on first use and kept for the rest of the run.
#include <memory>
#include <string>

namespace seabed {

struct GameData {
    std::string privacyPolicyURL;

    // Loads the asset the first time and returns the same record ever after. A missing or
    // broken asset is logged and gives a record with empty fields.
    static GameData& Instance();
    // Where the packaged resources live (the world's assets folder); set before first use.
    static void SetResourceRoot(const std::string& assetsDir);
    // Parses the asset text; false (and a log line) when it does not fit.
    static bool Parse(const std::string& text, GameData& out);
    static int loadCount() { return loads_; }

    static inline std::unique_ptr<GameData> instance;

private:
    static inline std::string root_;
    static inline int loads_ = 0;
};

}  // namespace seabed
