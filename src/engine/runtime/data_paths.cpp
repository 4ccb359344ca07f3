#include "engine/runtime/data_paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// The build tree's folders, for a game run where it was built.
#ifndef SEABED_ASSETS_DIR
#define SEABED_ASSETS_DIR "assets"
#endif
#ifndef SEABED_FONTS_DIR
#define SEABED_FONTS_DIR "fonts"
#endif
#ifndef SEABED_MESH_TREES_DIR
#define SEABED_MESH_TREES_DIR ""
#endif

namespace seabed {
namespace {

namespace fs = std::filesystem;

// <prefix>/share/seabed/<name> when the running binary is <prefix>/bin/seabed and that folder
// exists; empty otherwise (a build tree, or a system without /proc).
std::string InstalledDir(const char* name) {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path dir = binary.parent_path().parent_path() / "share" / "seabed" / name;
    return fs::is_directory(dir, error) ? dir.string() : std::string();
}

std::string Resolve(const char* environment, const char* installedName, const char* buildDir) {
    if (const char* env = std::getenv(environment); env && *env) return env;
    if (std::string installed = InstalledDir(installedName); !installed.empty()) return installed;
    return buildDir;
}

}  // namespace

std::string DefaultAssetsDir() { return Resolve("SEABED_ASSETS", "assets", SEABED_ASSETS_DIR); }

std::string DefaultFontsDir() { return Resolve("SEABED_FONTS", "fonts", SEABED_FONTS_DIR); }

std::string DefaultMeshTreesDir() {
    return Resolve("SEABED_MESH_TREES", "mesh_trees", SEABED_MESH_TREES_DIR);
}

std::string DefaultFontPath(bool bold) {
    return (fs::path(DefaultFontsDir()) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"))
        .string();
}

}  // namespace seabed
