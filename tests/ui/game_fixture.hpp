#pragma once
// The real game in an in-process headless engine, driven by harness commands and by touches at
// the places things are drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/services.hpp"
#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed::test {

inline std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    return path;
}

inline bool Within(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// One screen of the game: the commands that reach it from a fresh install and, for a modal
// panel, the object that must swallow every touch meant for what lies beneath it.
struct Screen {
    std::string name;
    std::vector<std::string> commands;
    std::string modal;
};

class Game {
public:
    // Over an in-memory store, or over the store kept in `dataDir` (a restart opens it again).
    explicit Game(const std::filesystem::path& dataDir = {}) {
        EngineOptions o;
        o.headless = true;
        o.memoryPrefs = dataDir.empty();
        o.dataDir = dataDir;
        engine_ = std::make_unique<Engine>(o);
        runner_ = std::make_unique<ScriptRunner>(*engine_, out_, err_);
        InstallServices(*engine_, runner_.get());
    }
    World& world() { return engine_->world(); }

    bool Run(const std::vector<std::string>& lines) {
        int n = 0;
        for (const auto& line : lines)
            if (!runner_->Execute(line, ++n)) {
                ADD_FAILURE() << line << ": " << err_.str();
                return false;
            }
        return true;
    }

    std::vector<Button*> Buttons() {
        std::vector<Button*> out;
        for (const auto& o : world().objects())
            if (!o->destroyed())
                if (Button* b = o->GetComponent<Button>()) out.push_back(b);
        return out;
    }

    // A finger down and up at a point in reference units, a frame each.
    void Tap(Vec2 canvasPoint) {
        const App& app = world().app();
        const Vec2 px = canvasPoint * Canvas::ScaleFactor(app.screenWidth, app.screenHeight);
        world().input().TouchDown(7, px);
        Frame();
        world().input().TouchUp(7, px);
        Frame();
    }
    // Taps the centre of the object at `path` (names from the root, joined by '/').
    void TapObject(const std::string& path) {
        for (const auto& o : world().objects())
            if (!o->destroyed() && PathOf(*o) == path)
                if (const UiRect* r = o->GetComponent<UiRect>()) {
                    Tap(r->WorldRect().center());
                    return;
                }
        ADD_FAILURE() << "no drawn object " << path;
    }
    void Frame() { engine_->Frame(engine_->FrameDelta()); }

    UiSystem& ui() { return engine_->ui(); }

private:
    std::ostringstream out_, err_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace seabed::test
