/*
 * Turns the .json files of the music folder into loopable clips that carry a parsed score, and
 * adds them to the library. Paths are listed, sorted, then read and parsed one by one; a file that
 * yields no score is logged and skipped, and the loop goes on.
 */
#include "engine/audio/music_themes.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/clip_library.hpp"
#include "engine/audio/music_score.hpp"
#include "platform/json_read.hpp"
#include "platform/log.hpp"

namespace seabed {

int AddMusicThemes(ClipLibrary& clips, const std::string& assetsDir) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(assetsDir) / "music";
    std::error_code error;
    std::vector<fs::path> files;
    // Given the error code, a folder that cannot be opened yields an empty range instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes clips join the library in a repeatable order.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const fs::path& file : files) {
        // Read whole and parsed within the limits of any file from outside the code.
        Json json;
        std::string problem;
        std::shared_ptr<const MusicScore> score;
        if (ReadJsonFile(file.string(), json, problem) == JsonFile::Missing)
            problem = "cannot be read";
        // Skipped once a problem is recorded, so a missing file keeps its own message.
        if (problem.empty()) score = ParseMusicScore(json, problem);
        if (!score) {
            log::Error("Music {}: {}; the theme is left out", file.string(), problem);
            continue;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = file.stem().string();
        clip->loopable = true;
        clip->score = std::move(score);
        clips.Add(std::move(clip));
        ++added;
    }
    return added;
}

}  // namespace seabed
