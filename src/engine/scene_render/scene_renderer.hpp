#pragma once
// Fills the renderer's frame from the World: the main camera, the sun and point lights, every
// mesh renderer, particles, 3D labels and the UI. The frame's lists keep their memory between
// calls, so a steady scene costs no allocation.
#include <string_view>
#include <vector>

#include "engine/render/render_frame.hpp"
#include "engine/scene_render/builtin_meshes.hpp"
#include "engine/scene_render/ui_collector.hpp"

namespace seabed {

class World;
class Component;
struct TypeInfo;

class SceneRenderer {
public:
    SceneRenderer();
    // The frame as the world looks now, for a drawable of widthPx x heightPx.
    void Fill(World& world, gfx::RenderFrame& frame, int widthPx, int heightPx);

private:
    void AddMesh(Component& c, gfx::RenderFrame& frame);
    void AddParticles(Component& c, gfx::RenderFrame& frame);
    void AddLabel(Component& c, gfx::RenderFrame& frame);
    void AddLight(Component& c, gfx::RenderFrame& frame, bool& haveSun);
    void AddSaveNotice(std::string_view text, gfx::RenderFrame& frame, int widthPx, int heightPx);

    BuiltinMeshes builtins_;
    UiCollector ui_;
    // Looked up once: comparing a component's type against these is cheaper than a cast.
    const TypeInfo* meshType_ = nullptr;
    const TypeInfo* particleType_ = nullptr;
    const TypeInfo* labelType_ = nullptr;
    const TypeInfo* lightType_ = nullptr;
};

}  // namespace seabed
