#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The keys a phone delivers (the back button arrives as Escape) and those a scripted run
// presses on the simulated keyboard.
enum class KeyCode {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    Menu = 319,
};

// "Escape", "Return", "A", "Alpha1", ...: the names scripts use.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace Engine
