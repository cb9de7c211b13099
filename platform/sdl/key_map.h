// PC keys from SDL keyboard events: what the console's PollKey and key traps
// expect to see for each key of a real keyboard.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "common/keys.h"

namespace kynex {

// The key a key press gives, or nothing when the press types a character
// (characters arrive as text input, so that keyboard layouts work) or the
// key has no meaning on a PC keyboard.
std::optional<KeyEvent> KeyFromKeyDown(const SDL_Keysym& key);

// The keys typed as UTF-8 text input: code page 437 characters; characters
// the code page lacks are dropped.
std::vector<KeyEvent> KeysFromText(std::string_view utf8);

// Alt+Enter switches between the window and full screen instead of typing Enter.
bool IsFullScreenToggle(const SDL_Keysym& key);

}  // namespace kynex
