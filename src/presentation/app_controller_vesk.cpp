/*
 * Scales lengths between reference units and screen pixels, and switches lists of objects or their
 * touch boxes. The M functions go to pixels and the R functions come back, each axis using its own
 * ratio, so a non-16:9 screen stretches them differently.
 */
#include "presentation/app_controller_vesk.hpp"

#include "platform/game_object.hpp"
#include "presentation/box_collider_2d.hpp"

namespace seabed {

namespace {

// A zero screen size (a minimised window) would divide by zero; treat it as one pixel.
float Pixels(int size) { return size > 0 ? static_cast<float>(size) : 1.0f; }

}  // namespace

float AppController_Vesk::getMWidth(const App& app, float pWidth) {
    // On a 1920-pixel-wide screen, 640 units give 960 pixels; getRWidth turns 960 back into 640,
    // up to float rounding.
    return pWidth * 100.0f / kReferenceWidth / 100.0f * Pixels(app.screenWidth);
}

float AppController_Vesk::getMHeight(const App& app, float pHeight) {
    return pHeight * 100.0f / kReferenceHeight / 100.0f * Pixels(app.screenHeight);
}

float AppController_Vesk::getRWidth(const App& app, float pWidth) {
    return pWidth * 100.0f / Pixels(app.screenWidth) / 100.0f * kReferenceWidth;
}

float AppController_Vesk::getRHeight(const App& app, float pHeight) {
    return pHeight * 100.0f / Pixels(app.screenHeight) / 100.0f * kReferenceHeight;
}

void AppController_Vesk::ButtonsOff(std::span<const Ref<GameObject>> objects, bool trueOrFalse) {
    for (const Ref<GameObject>& o : objects)
        if (GameObject* object = o.Get()) object->SetActive(trueOrFalse);
}

// Leaves the objects themselves active, and skips those without a box.
void AppController_Vesk::CollidersOff(std::span<const Ref<GameObject>> objects, bool trueOrFalse) {
    for (const Ref<GameObject>& o : objects) {
        GameObject* object = o.Get();
        if (!object) continue;
        if (auto* box = object->GetComponent<BoxCollider2D>()) box->SetEnabled(trueOrFalse);
    }
}

}  // namespace seabed
