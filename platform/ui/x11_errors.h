#pragma once
// The window backend's guard against one harmless X protocol error (see x11_errors.cpp).

namespace ui::backend
{
// Installs the guard; idempotent. Harmless where the display is not X11.
void GuardAgainstStaleWakeups();
} // namespace ui::backend
