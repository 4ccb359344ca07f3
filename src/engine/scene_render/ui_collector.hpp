#pragma once
// Turns the UI model (canvases of rects, images, texts and buttons in reference units, y up)
// into the renderer's UI commands in window pixels, y down, in draw order.
#include <vector>

#include "engine/render/render_frame.hpp"

namespace seabed {

class World;
class Canvas;
class Text;
class Transform;
struct Rect;
struct TypeInfo;

class UiCollector {
public:
    void Collect(World& world, gfx::RenderFrame& frame, int widthPx, int heightPx);

    // A rect of canvas reference units (origin bottom-left) in pixels of a screen of
    // `heightPx` rows (origin top-left), at `scale` pixels per unit.
    static gfx::UiRect ToPixels(const Rect& r, float scale, int heightPx);
    // A text command for `text` in `rect` (pixels), its font at `scale` pixels per unit; the
    // text's vertex colours are not copied.
    static void SetText(const Text& text, const gfx::UiRect& rect, float scale,
                        gfx::UiCommand& out);

private:
    void Visit(Transform& t, gfx::RenderFrame& frame);

    std::vector<Canvas*> canvases_;
    float scale_ = 1;
    int heightPx_ = 0;
};

}  // namespace seabed
