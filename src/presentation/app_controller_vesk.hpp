#pragma once
// Converts sizes between the 1280 x 720 layout the screens were drawn for and the real screen,
// and switches groups of objects on and off. Class-wide helpers, no state.
#include <span>

#include "platform/app.hpp"
#include "platform/ref.hpp"

namespace seabed {

class GameObject;

class AppController_Vesk {
public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

    // Reference units to pixels, and back. The odd order of operations is kept on purpose:
    // layouts were tuned against these exact float results.
    static float getMWidth(const App& app, float pWidth);
    static float getMHeight(const App& app, float pHeight);
    static float getRWidth(const App& app, float pWidth);
    static float getRHeight(const App& app, float pHeight);

    // Every object of the list, in order, made active (true) or inactive (false). Missing
    // entries are skipped.
    static void ButtonsOff(std::span<const Ref<GameObject>> objects, bool trueOrFalse);
    // The 2D touch box of every object of the list enabled or disabled.
    static void CollidersOff(std::span<const Ref<GameObject>> objects, bool trueOrFalse);
};

}  // namespace seabed
