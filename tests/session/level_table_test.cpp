// The level table: the race scene's level records carry its numbers, the game plays from its
// count and circuits, and a broken entry names the file and the field.
#include "session/level_table.hpp"

#include <gtest/gtest.h>

#include <string>

#include "broken_table.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// Python writes the records, C++ reads the table: both merge the base the same way.
TEST(LevelTable, TheRaceScenesLevelRecordsCarryTheTable) {
    Session s;
    s.Load(0);
    const LevelTable& table = LevelTable::Of(s.world());
    const auto& records = s.gm().levelsInfo;
    ASSERT_EQ(table.count(), 25);
    ASSERT_EQ(records.size(), 25u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].totalVehicles, table.levels[i].opponents + 1);
        EXPECT_EQ(records[i].laps, table.levels[i].laps);
        EXPECT_EQ(records[i].reward, table.levels[i].reward);
    }
    EXPECT_EQ(table.levels[0].reward, 500) << "from the base";
    EXPECT_EQ(table.CircuitOf(4), 0);
    EXPECT_EQ(table.CircuitOf(5), 1);
    EXPECT_EQ(table.CircuitOf(24), 4);
}

// Progress stored under a longer (or foreign) table plays on with the nearest level there is.
TEST(LevelTable, StoredLevelsOutsideTheTableAreClampedWithALogLine) {
    LogLines logs;
    MemoryPreferences prefs;
    World world(prefs, SEABED_TEST_DIR "/../assets");
    const LevelTable& table = LevelTable::Of(world);
    EXPECT_EQ(&table, &LevelTable::Of(world)) << "read once";
    EXPECT_EQ(table.lastLevel(), 24);
    EXPECT_EQ(table.Clamp(3, "CurrentLevel"), 3);
    EXPECT_TRUE(logs.infos.empty() && logs.errors.empty());
    EXPECT_EQ(table.Clamp(30, "LevelsUnlocked"), 24);
    EXPECT_TRUE(logs.Has("LevelsUnlocked 30"));
    EXPECT_EQ(table.Clamp(-2, "CurrentLevel"), 0);

    // Content without a table (a test's fixture) has no levels and nothing to clamp to.
    World bare(prefs, SEABED_TEST_DIR "/fixtures/assets");
    EXPECT_EQ(LevelTable::Of(bare).count(), 0);
    EXPECT_EQ(LevelTable::Of(bare).Clamp(7, "CurrentLevel"), 7);
    EXPECT_EQ(LevelTable::Of(bare).CircuitOf(0), 0);
}

class BrokenLevelTable : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelTable, NamesTheFileAndTheField) {
    const char* table = R"({
 "base": {"circuit": 0, "laps": 1, "opponents": 1, "tier": 0, "reward": 500},
 "levels": [{}, {"reward": 600, "laps": 2}, {"circuit": 1, "opponents": 7, "tier": 2}]
})";
    ExpectBrokenEntryNamed(table, GetParam(), "seabed-levels", [](const std::string& path) {
        LevelTable::Read(path, 2);  // circuits 0 and 1
    });
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenLevelTable,
    ::testing::Values(
        BrokenCase{R"("circuit": 1)", R"("circuit": 2)", "levels[2].circuit"},
        BrokenCase{R"("circuit": 1)", R"("circuit": -1)", "levels[2].circuit"},
        BrokenCase{R"("laps": 2)", R"("laps": 0)", "levels[1].laps"},
        BrokenCase{R"("laps": 2)", R"("laps": 1.5)", "levels[1].laps"},
        BrokenCase{R"("laps": 2)", R"("lasp": 2)", "levels[1].lasp"},
        BrokenCase{R"("opponents": 7)", R"("opponents": 8)", "levels[2].opponents"},
        BrokenCase{R"("reward": 600)", R"("reward": "lots")", "levels[1].reward"},
        BrokenCase{R"({}, )", R"(3, )", "levels[0]"}, BrokenCase{R"("tier": 0, )", "", "base.tier"},
        BrokenCase{R"([{}, {"reward": 600, "laps": 2}, {"circuit": 1, "opponents": 7, "tier": 2}])",
                   "[]", "levels"},
        BrokenCase{R"("levels")", R"("level")", "level"}));

}  // namespace
}  // namespace seabed::test
