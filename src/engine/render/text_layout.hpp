#pragma once
// Turns a UTF-8 string into glyph quads inside a rectangle: line breaks at '\n', optional word
// wrap, horizontal and vertical alignment. Pure CPU; the quads are what text effects edit.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/render/render_frame.hpp"

namespace seabed::gfx {

class FontAtlas;

struct TextLayoutParams {
    std::string_view text;
    UiRect rect;
    float fontSize = 24.0f;  // em, pixels
    bool bold = false;
    bool wrap = true;
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    glm::vec4 color{1.0f};
};

struct TextLayoutResult {
    int glyphs = 0;  // visible glyphs: out holds 4 vertices each
    int lines = 0;
    glm::vec2 size{0.0f};  // widest line, height of all lines
};

class TextLayout {
public:
    // Replaces `out` with 4 vertices per visible glyph (top-left, top-right, bottom-right,
    // bottom-left). Invalid UTF-8 bytes show as '?'.
    TextLayoutResult Layout(const FontAtlas& font, const TextLayoutParams& params,
                            std::vector<UiVertex>& out);

private:
    struct Line {
        std::size_t begin = 0, end = 0;  // byte range, trailing spaces excluded
        float width = 0;
    };
    void BreakLines(const FontAtlas& font, const TextLayoutParams& params);

    std::vector<Line> lines_;
};

// Decodes one code point at `pos` and advances it; U+FFFD for a malformed sequence.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& pos);

}  // namespace seabed::gfx
