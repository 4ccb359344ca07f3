/*
 * Turns UTF-8 text into positioned glyph quads for a font atlas. Layout first has BreakLines split
 * the text into byte ranges with widths in em, then walks those ranges again to place the glyphs
 * in the target rectangle. Both passes decode with NextCodepoint and must treat tabs, carriage
 * returns and kerning alike, or the aligned lines would not match their measured widths. The line
 * list is a member, refilled on each layout.
 */
#include "engine/render/text_layout.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/render/font_atlas.hpp"

namespace seabed::gfx {

// Needs pos below text.size(), and moves it on by at least one byte even for bad input, so loops
// over the text end. The bytes C3 A9 give 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& pos) {
    constexpr std::uint32_t kBad = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos++);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kBad;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so E2 followed by 'A' yields U+FFFD and then the
        // 'A'.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
    return cp;
}

// Lines end at their last visible character or at a space, and their widths leave out trailing
// spaces so that centred and right-aligned text lines up by its ink.
void TextLayout::BreakLines(const FontAtlas& font, const TextLayoutParams& params) {
    lines_.clear();
    const std::string_view text = params.text;
    // Widths are summed in em, so the limit is converted once: 200 wide at size 20 is 10 em.
    const float limit = params.wrap && params.rect.width > 0.0f
                            ? params.rect.width / std::max(params.fontSize, 1e-3f)
                            : 1e30f;
    Line line;
    float width = 0;          // em, pen position on this line
    float inkWidth = 0;       // width up to the last non-space
    std::size_t inkEnd = 0;   // byte after the last non-space
    std::size_t breakAt = 0;  // byte of the last space on the line, 0 = none
    float widthAtBreak = 0;
    const Glyph* previous = nullptr;
    std::size_t pos = 0;
    auto finish = [&](std::size_t end, float w) {
        line.end = end;
        line.width = w;
        lines_.push_back(line);
    };
    while (pos < text.size()) {
        const std::size_t start = pos;
        std::uint32_t cp = NextCodepoint(text, pos);
        if (cp == '\r') continue;
        if (cp == '\n') {
            finish(inkEnd > line.begin ? inkEnd : line.begin, inkWidth);
            line = Line{pos, pos, 0};
            width = inkWidth = widthAtBreak = 0;
            inkEnd = pos;
            breakAt = 0;
            previous = nullptr;
            continue;
        }
        if (cp == '\t') cp = ' ';
        const Glyph* g = font.Find(params.bold, cp);
        const float kern = previous != nullptr ? font.Kerning(params.bold, *previous, *g) : 0.0f;
        const bool space = cp == ' ';
        if (space) {
            // Leading spaces are no place to break, as that would produce an empty line.
            if (inkEnd > line.begin) {
                breakAt = start;
                widthAtBreak = inkWidth;
            }
            width += kern + g->advance;
        } else {
            const float after = width + kern + g->advance;
            // With a limit of 10 and glyphs 1 em wide, "aaaa bbbb cccc" overflows at the first c
            // and breaks at byte 9 with width 9. A word with no earlier space on its line runs
            // past the limit unsplit.
            if (after > limit && breakAt > line.begin) {
                // Wrap at the last space: the next line starts at the word that overflowed.
                finish(breakAt, widthAtBreak);
                std::size_t next = breakAt;
                while (next < text.size() && text[next] == ' ') ++next;
                line = Line{next, next, 0};
                breakAt = 0;
                previous = nullptr;
                // Goes back to the start of the overflowing word so it is measured afresh on the
                // new line, without kerning against the previous one.
                pos = next;
                width = inkWidth = 0;
                inkEnd = next;
                continue;
            }
            width = after;
            inkWidth = width;
            inkEnd = pos;
        }
        previous = g;
    }
    // Runs even after a final newline, so "a\n" has two lines, the second empty.
    finish(inkEnd > line.begin ? inkEnd : line.begin, inkWidth);
}

// Emits four vertices per visible glyph, clockwise on screen from the top left. `out` is cleared
// before the early return, so unusable input leaves no old quads behind.
TextLayoutResult TextLayout::Layout(const FontAtlas& font, const TextLayoutParams& params,
                                    std::vector<UiVertex>& out) {
    out.clear();
    TextLayoutResult result;
    if (!font.loaded() || params.text.empty() || params.fontSize <= 0.0f) return result;
    BreakLines(font, params);

    const float size = params.fontSize;
    const float lineHeight = font.lineHeight(params.bold) * size;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    const UiRect& r = params.rect;
    float top = r.y;
    // A block taller than the rectangle sticks out equally on both sides: 120 in 100 starts 10
    // above it.
    if (params.verticalAlign == VerticalAlign::Middle) top = r.y + (r.height - blockHeight) * 0.5f;
    if (params.verticalAlign == VerticalAlign::Bottom) top = r.y + r.height - blockHeight;

    float widest = 0;
    // Y grows downwards; glyph offsets are relative to the baseline, not to the line's top.
    float baseline = top + font.ascent(params.bold) * size;
    for (const Line& line : lines_) {
        const float lineWidth = line.width * size;
        widest = std::max(widest, lineWidth);
        float penX = r.x;
        if (params.align == HorizontalAlign::Center) penX = r.x + (r.width - lineWidth) * 0.5f;
        if (params.align == HorizontalAlign::Right) penX = r.x + r.width - lineWidth;
        const Glyph* previous = nullptr;
        std::size_t pos = line.begin;
        while (pos < line.end) {
            std::uint32_t cp = NextCodepoint(params.text, pos);
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            const Glyph* g = font.Find(params.bold, cp);
            if (previous != nullptr) penX += font.Kerning(params.bold, *previous, *g) * size;
            // Glyphs without ink, such as a space, add no quad but still move the pen.
            if (g->visible) {
                const float x0 = penX + g->x0 * size, x1 = penX + g->x1 * size;
                const float y0 = baseline + g->y0 * size, y1 = baseline + g->y1 * size;
                out.push_back({{x0, y0}, {g->u0, g->v0}, params.color});
                out.push_back({{x1, y0}, {g->u1, g->v0}, params.color});
                out.push_back({{x1, y1}, {g->u1, g->v1}, params.color});
                out.push_back({{x0, y1}, {g->u0, g->v1}, params.color});
                ++result.glyphs;
            }
            penX += g->advance * size;
            previous = g;
        }
        baseline += lineHeight;
    }
    result.lines = static_cast<int>(lines_.size());
    result.size = {widest, blockHeight};
    return result;
}

}  // namespace seabed::gfx
