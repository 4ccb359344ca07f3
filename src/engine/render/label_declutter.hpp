#pragma once
// Labels over cars bunched together would print on top of each other ("7th" across "8th" at the
// start of a race). Where two labels meet on screen the nearer one is read and the farther one
// fades out, by how much of it the nearer one covers: cars drifting apart bring their labels
// back smoothly instead of popping them in and out. Pure CPU, so it is tested without a GL
// context.
#include <glm/vec2.hpp>
#include <span>

namespace seabed::gfx {

// Where a label lands on screen (any 2D space, the same for all), how far it is from the eye,
// and, once faded, how much of it is drawn.
struct LabelFootprint {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    float depth = 0.0f;
    bool onScreen = true;  // false: behind the eye, it neither covers nor is covered
    float opacity = 1.0f;  // out
};

// Sets each footprint's opacity from the nearer labels covering it. `order` is scratch of the
// same length, so a frame allocates nothing.
void FadeCoveredLabels(std::span<LabelFootprint> labels, std::span<int> order);

}  // namespace seabed::gfx
