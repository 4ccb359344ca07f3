// The scene and template loader: the input is a scene file (first byte even) or a template
// (odd) beside the game's own templates, loaded into a fresh headless engine. Content errors
// are the expected answer; anything else is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/register_game.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/json_read.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace {

namespace fs = std::filesystem;

// A private asset folder: the input's scene or template, and the game's templates beside it
// (linked), so the input may use them.
const fs::path& AssetsDir() {
    static const fs::path dir = [] {
        const fs::path path =
            fs::temp_directory_path() / ("seabed-fuzz-scene-" + std::to_string(getpid()));
        fs::create_directories(path / "scenes");
        fs::create_directories(path / "templates");
        for (const auto& entry :
             fs::directory_iterator(fs::path(SEABED_ASSETS_DIR) / "templates")) {
            std::error_code ignored;
            fs::create_symlink(entry.path(), path / "templates" / entry.path().filename(), ignored);
        }
        std::ofstream(path / "scenes" / "build.json") << R"({"scenes": ["fuzz"]})";
        seabed::log::SetQuiet(true);
        seabed::log::SetSink([](seabed::log::Level, std::string_view) {});
        seabed::RegisterAllTypes();
        return path;
    }();
    return dir;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Content is read into Values by a reader of its own: it must take and refuse what the JSON
// parser does, with the same error, and read the Value of that parser's document.
void CheckReadersAgree(std::string_view text) {
    std::string jsonError, valueError;
    const seabed::Json doc = seabed::ParseJsonBounded(text, jsonError);
    const seabed::Value read = seabed::ParseValueBounded(text, valueError);
    if (jsonError != valueError) std::abort();
    if (!jsonError.empty()) return;
    const seabed::Value expected = seabed::ValueFromJson(doc);
    if (!(read == expected) || seabed::ValueText(read) != seabed::ValueText(expected)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fs::path& dir = AssetsDir();
    const bool asTemplate = data[0] % 2 == 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckReadersAgree(text);
    Write(dir / "scenes" / "fuzz.json", asTemplate ? std::string_view(R"({"objects": []})") : text);
    if (asTemplate) Write(dir / "templates" / "FuzzInput.json", text);
    seabed::EngineOptions options;
    options.headless = true;
    options.memoryPrefs = true;
    options.assetsDir = dir.string();
    seabed::Engine engine(options);
    try {
        engine.world().LoadSceneNow("fuzz");
        if (asTemplate) engine.world().Instantiate(seabed::Prefab{"FuzzInput"});
    } catch (const seabed::ContentError&) {
    }
    return 0;
}
