/*
 * Turns levels.json into checked level records and answers questions about them. Install counts
 * the circuit templates on disk, passes that count to Read and registers the result with the
 * world; Of returns the registered table or installs one on demand. Read lays each entry over the
 * base record and checks it before keeping it, so Clamp and CircuitOf only have to guard against
 * level numbers outside the table.
 */
#include "session/level_table.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/json_read.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "session/content_table.hpp"

namespace seabed {

namespace {

std::string Range(int from, int to) {
    return "expected " + std::to_string(from) + " to " + std::to_string(to);
}

// Sees the merged record, so a bad value inherited from the base is reported at the level that
// uses it.
void Check(const LevelEntry& level, int circuitCount, tables::TableContext& ctx) {
    if (level.circuit < 0 || level.circuit >= circuitCount) {
        const std::string last = std::to_string(circuitCount - 1);
        ctx.Fail("circuit", circuitCount > 0
                                ? Range(0, circuitCount - 1) +
                                      " (the templates Circuit0 to Circuit" + last + ")"
                                : std::string("there are no circuit templates"));
    }
    if (level.laps < 1) ctx.Fail("laps", "expected at least one lap");
    if (level.opponents < 0 || level.opponents > LevelTable::kMaxOpponents)
        ctx.Fail("opponents", Range(0, LevelTable::kMaxOpponents));
    if (level.tier < 0) ctx.Fail("tier", "tiers count from 0");
    if (level.reward < 0) ctx.Fail("reward", "expected no less than 0 coins");
}

}  // namespace

LevelTable LevelTable::Read(const std::string& path, int circuitCount) {
    const Value doc = ReadContentFile(path);
    tables::TableContext ctx(path);
    static const char* const kFields[] = {"base", "levels"};
    tables::OnlyFields(doc, kFields, "base and levels", ctx);
    const LevelEntry base = tables::ReadBase<LevelEntry>(doc, "field of a level", ctx);

    LevelTable table;
    const Value& levels = tables::List(doc, "levels", ctx);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Both steps are pushed before the entry is read and checked, so a failure names the entry
        // as well as the field; the two pops below must match them.
        ctx.PushField("levels");
        ctx.PushField(value_detail::IndexStep(i));
        // Starts from a copy of the base: with laps 3 there, an entry giving only circuit 2 ends
        // up with circuit 2 and laps 3.
        LevelEntry level = base;
        ReadValue(levels[i], level, ctx);
        Check(level, circuitCount, ctx);
        table.levels.push_back(level);
        ctx.PopField();
        ctx.PopField();
    }
    if (table.levels.empty()) ctx.Fail("levels", "the game needs a level");
    return table;
}

const LevelTable& LevelTable::Install(World& world) {
    namespace fs = std::filesystem;
    const fs::path assets(world.assetsDir());
    auto table = std::make_shared<LevelTable>();
    if (const fs::path path = assets / "config" / "levels.json"; fs::exists(path)) {
        int circuits = 0;
        // Stops at the first gap: with Circuit0, Circuit1 and Circuit3 present the count is 2, and
        // a level on circuit 3 is refused.
        while (fs::exists(assets / "templates" / ("Circuit" + std::to_string(circuits) + ".json")))
            ++circuits;
        *table = Read(path.string(), circuits);
    }
    return world.AddService(std::move(table));
}

const LevelTable& LevelTable::Of(World& world) {
    if (const LevelTable* table = world.Service<LevelTable>()) return *table;
    return Install(world);
}

int LevelTable::Clamp(int level, std::string_view what) const {
    if (levels.empty()) return level;  // content without levels has nothing to hold it to
    // With 12 levels, 15 becomes 11 and -2 becomes 0.
    const int clamped = std::clamp(level, 0, lastLevel());
    if (clamped != level)
        log::Warning("the stored {} {} is not a level of the table (0 to {}); using {}", what,
                     level, lastLevel(), clamped);
    return clamped;
}

int LevelTable::CircuitOf(int level) const {
    // Tested before the cast below, which would turn a negative level into a huge index.
    if (level < 0 || level >= count()) return 0;
    return levels[static_cast<std::size_t>(level)].circuit;
}

}  // namespace seabed
