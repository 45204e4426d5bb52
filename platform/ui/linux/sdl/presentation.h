#pragma once
// How the backend puts pixels on the screen (internal to the backend).

#include <SDL.h>

#include <string>

namespace ui::backend
{
// Chooses how windows are presented on this display: SDL's framebuffer, or where it cannot take
// the screen's pixel format, SDL's renderer; windowFlags gets what SDL_CreateWindow needs for
// it. False, with the reason in why, when neither can. Call it once SDL's video runs, before
// any window is made.
bool ChoosePresentation(Uint32* windowFlags, std::string* why);
} // namespace ui::backend
