#pragma once
// Small helpers of the menu controllers: panels and marks are optional scene references, so
// a missing one is skipped instead of failing the whole operation.
#include <string>

#include "platform/game_object.hpp"
#include "platform/ui.hpp"

namespace seabed::menus {

inline void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

inline void SetText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

// The first child of a button is its lock mark.
inline void SetLocked(const Ref<Button>& button, bool locked) {
    Button* b = button.Get();
    if (!b) return;
    b->interactable = !locked;
    if (b->transform().childCount() > 0) b->transform().GetChild(0)->gameObject().SetActive(locked);
}

}  // namespace seabed::menus
