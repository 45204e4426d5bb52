#pragma once
// The end of the user's session on Windows (internal to platform/ui). The program has nothing
// to save, so it agrees to end; once the session ends, the system may end the process as soon
// as the message is answered, so the program is done with its threads before it answers.

#include "platform/base/types.h"

namespace ui::win32
{
// A dialog procedure's answer to WM_QUERYENDSESSION or WM_ENDSESSION, with the message's result
// set on hWnd. When the session ends (wParam TRUE), every dialog of this thread is ended as
// its Cancel command does, and every thread the program started is abandoned and joined.
INT_PTR AnswerEndSession(HWND hWnd, UINT message, WPARAM wParam);
} // namespace ui::win32
