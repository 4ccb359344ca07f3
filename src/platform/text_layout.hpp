#pragma once
// Where a UI text's glyphs land, as a World service: mesh effects (the gradient) colour the
// glyph corners and need them in the order the text is drawn. The window backend installs one;
// headless worlds have none, and effects then leave the text's own colours alone.
#include <vector>

#include "platform/types.hpp"

namespace seabed {

class Text;
struct Rect;

class TextLayoutService {
public:
    virtual ~TextLayoutService() = default;
    // Replaces `cornersYUp` with 4 corners per visible glyph (top-left, top-right, bottom-right,
    // bottom-left) of `text` laid out in `rect`, both in canvas reference units with y up.
    virtual void GlyphCorners(const Text& text, const Rect& rect,
                              std::vector<Vec2>& cornersYUp) = 0;
};

}  // namespace seabed
