// Bakes the box trees of the circuits' static meshes at build time, so a race's first frame
// reads them instead of spending tens of milliseconds building them (engine/physics/mesh_tree.hpp):
//   bake_mesh_trees ASSETS OUTPUT
// Loads the race scene headless on the first level of each circuit in the level table and runs
// its first frame, whose physics build writes each mesh's tree into OUTPUT. The game's own code
// makes the meshes, so every tree is baked from exactly what a start would build it from.
// Trees of an earlier bake are removed first: a file that no mesh names any more is dead weight.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <system_error>

#include "app/register_game.hpp"
#include "app/services.hpp"
#include "common/pref_keys.hpp"
#include "engine/physics_bridge/physics_service.hpp"
#include "engine/runtime/engine.hpp"
#include "menus/level_selection.hpp"
#include "platform/log.hpp"
#include "session/level_table.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_mesh_trees ASSETS OUTPUT\n");
        return 2;
    }
    const fs::path output = argv[2];
    std::error_code error;
    fs::create_directories(output, error);
    for (const auto& entry : fs::directory_iterator(output, error))
        if (entry.path().extension() == ".tree") fs::remove(entry.path(), error);
    if (error) {
        std::fprintf(stderr, "bake_mesh_trees: cannot prepare %s: %s\n", argv[2],
                     error.message().c_str());
        return 1;
    }
    try {
        seabed::log::SetLevel(seabed::log::Level::Warning);
        seabed::RegisterAllTypes();
        seabed::EngineOptions options;
        options.headless = true;
        options.memoryPrefs = true;
        options.assetsDir = argv[1];
        options.meshTreesDir = output.string();
        options.bakeMeshTrees = true;
        seabed::Engine engine(options);
        seabed::InstallServices(engine, nullptr);
        seabed::World& world = engine.world();
        const seabed::LevelTable& levels = seabed::LevelTable::Install(world);
        std::set<int> circuits;
        for (int level = 0; level < levels.count(); ++level) {
            if (!circuits.insert(levels.CircuitOf(level)).second) continue;
            world.prefs().SetInt(seabed::keys::Mode, 1);
            world.prefs().SetInt(seabed::keys::CurrentLevel, level);
            world.LoadSceneNow(seabed::LevelSelection::kGameplayScene);
            engine.Frame(engine.FrameDelta());  // the physics is built in the first frame
        }
        const int baked = seabed::PhysicsService::Of(world)->physics().MeshTreesBuilt();
        std::printf("bake_mesh_trees: %d mesh trees of %zu circuits\n", baked, circuits.size());
        return baked > 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake_mesh_trees: %s\n", e.what());
        return 1;
    }
}
