#include "engine/render/label_declutter.hpp"

#include <algorithm>
#include <glm/common.hpp>

namespace seabed::gfx {
namespace {

// Covered less than this, a label is drawn whole (a touching corner leaves the text readable);
// covered more than the upper bound, it is gone.
constexpr float kFadeStart = 0.1f;
constexpr float kFadeEnd = 0.45f;

// How much of `back` the rectangle of `front` covers, 0 to 1.
float Covered(const LabelFootprint& front, const LabelFootprint& back) {
    const glm::vec2 lo = glm::max(front.min, back.min);
    const glm::vec2 hi = glm::min(front.max, back.max);
    if (hi.x <= lo.x || hi.y <= lo.y) return 0.0f;
    const glm::vec2 size = back.max - back.min;
    const float area = size.x * size.y;
    if (!(area > 0.0f)) return 1.0f;
    return std::min((hi.x - lo.x) * (hi.y - lo.y) / area, 1.0f);
}

}  // namespace

void FadeCoveredLabels(std::span<LabelFootprint> labels, std::span<int> order) {
    const std::size_t n = std::min(labels.size(), order.size());
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), [&](int a, int b) {
        return labels[static_cast<std::size_t>(a)].depth <
               labels[static_cast<std::size_t>(b)].depth;
    });
    // Nearest first: a label is hidden only by what is still drawn in front of it, so in a
    // row of three the middle one fading lets the far one show where the middle one was.
    for (std::size_t k = 0; k < n; ++k) {
        LabelFootprint& back = labels[static_cast<std::size_t>(order[k])];
        back.opacity = 1.0f;
        if (!back.onScreen) continue;
        float cover = 0.0f;
        for (std::size_t j = 0; j < k; ++j) {
            const LabelFootprint& front = labels[static_cast<std::size_t>(order[j])];
            if (!front.onScreen || front.opacity <= 0.0f) continue;
            cover = std::max(cover, Covered(front, back) * front.opacity);
        }
        back.opacity =
            1.0f - glm::clamp((cover - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
    }
    for (std::size_t i = n; i < labels.size(); ++i) labels[i].opacity = 1.0f;
}

}  // namespace seabed::gfx
