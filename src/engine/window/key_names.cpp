/*
 * Turns an SDL key code into the game's text name for it. Runs of consecutive codes (letters,
 * digits, function keys, the keypad) index small tables, and the remaining keys go through a
 * switch. It keeps no state, so the same code gives the same name on every call.
 */
#include "engine/window/key_names.hpp"

#include <SDL.h>

namespace seabed {

// The returned view points at string literals, which last for the whole run, so callers may keep
// it without copying. A code that matches no range and no case gives an empty view, and
// SdlEventTranslator drops the key event on that.
std::string_view KeyName(std::int32_t key) {
    static constexpr std::string_view kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                      "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                      "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::string_view kDigits[10] = {"0", "1", "2", "3", "4",
                                                     "5", "6", "7", "8", "9"};
    static constexpr std::string_view kKeypad[10] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3",
                                                     "Keypad4", "Keypad5", "Keypad6", "Keypad7",
                                                     "Keypad8", "Keypad9"};
    static constexpr std::string_view kFunction[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                       "F7", "F8", "F9", "F10", "F11", "F12"};
    // SDL's letter codes are the lowercase ASCII characters, so 'c' - 'a' = 2 picks "C". Shift
    // does not change the code.
    if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
    if (key >= SDLK_0 && key <= SDLK_9) return kDigits[key - SDLK_0];
    // Only F1 to F12 are consecutive here; F13 and up have codes elsewhere and get no name.
    if (key >= SDLK_F1 && key <= SDLK_F12) return kFunction[key - SDLK_F1];
    // SDL numbers the keypad 1 to 9 and then 0, so zero needs its own test. For the others the
    // offset is moved up by one: keypad 5 is SDLK_KP_1 + 4, which gives index 5.
    if (key == SDLK_KP_0) return kKeypad[0];
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kKeypad[key - SDLK_KP_1 + 1];
    switch (key) {
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_PAGEUP:
            return "PageUp";
        case SDLK_PAGEDOWN:
            return "PageDown";
        case SDLK_HOME:
            return "Home";
        case SDLK_END:
            return "End";
        case SDLK_INSERT:
            return "Insert";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_AC_BACK:
            return "Escape";  // the phone's back button, as other engines do
        case SDLK_RETURN:
            return "Return";
        // Kept apart from "Return", so code that wants either key must check both names.
        case SDLK_KP_ENTER:
            return "KeypadEnter";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        case SDLK_MINUS:
            return "Minus";
        case SDLK_EQUALS:
            return "Equals";
        case SDLK_COMMA:
            return "Comma";
        case SDLK_PERIOD:
            return "Period";
        case SDLK_SLASH:
            return "Slash";
        case SDLK_BACKSLASH:
            return "Backslash";
        case SDLK_SEMICOLON:
            return "Semicolon";
        case SDLK_QUOTE:
            return "Quote";
        case SDLK_LEFTBRACKET:
            return "LeftBracket";
        case SDLK_RIGHTBRACKET:
            return "RightBracket";
        case SDLK_BACKQUOTE:
            return "BackQuote";
        default:
            return {};
    }
}

}  // namespace seabed
