#pragma once
// The level table, assets/config/levels.json: a base record and, for every level in play order,
// only what differs from it. tools/level_table.py writes the race scene's level records and the
// level grid from the same table; the game reads it at start-up for what it needs beyond those
// scenes - how many levels there are and the circuit each is raced on - so a broken entry stops
// the start with the file and the field instead of surfacing as a level that plays wrong.
#include <string>
#include <string_view>
#include <vector>

namespace seabed {

class World;

struct LevelEntry {
    int circuit = 0;  // the circuit template Circuit<circuit> it is raced on
    int laps = 1;
    int opponents = 0;  // in grid slots 1 to opponents
    int tier = 0;       // the vehicle table's opponents of this tier race it
    int reward = 0;     // coins for winning it

    template <class V>
    void Reflect(V& v) {
        v.field("circuit", circuit);
        v.field("laps", laps);
        v.field("opponents", opponents);
        v.field("tier", tier);
        v.field("reward", reward);
    }
};

class LevelTable {
public:
    static constexpr int kMaxOpponents = 7;

    std::vector<LevelEntry> levels;

    // Reads and checks the table at `path` against `circuitCount` circuits; throws ContentError
    // naming the file and the field.
    static LevelTable Read(const std::string& path, int circuitCount);
    // Reads the table of the world's assets folder (its circuits are the templates Circuit0,
    // Circuit1... there) and makes it the world's, throwing as Read does. A folder without a
    // table (a test's fixture content) has no levels.
    static const LevelTable& Install(World& world);
    // The world's table; read on first use when the start-up did not install it.
    static const LevelTable& Of(World& world);

    int count() const { return static_cast<int>(levels.size()); }
    // The highest level there is (what "LevelsUnlocked" reaches when every level is open;
    // 0 without levels).
    int lastLevel() const { return levels.empty() ? 0 : count() - 1; }
    // `level` when the table has it, else the nearest one it has, with a log line naming the
    // stored value `what` it came from (old or foreign progress must not stop the game);
    // without levels, `level` as it is.
    int Clamp(int level, std::string_view what) const;
    // The circuit of a level the table has (0 without levels).
    int CircuitOf(int level) const;
};

}  // namespace seabed
