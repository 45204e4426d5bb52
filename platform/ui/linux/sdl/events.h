#pragma once
// The program's own SDL events (internal to the backend).

namespace ui::backend
{
// Registers the wake and quit events with SDL; false when SDL has no room for them.
bool RegisterEvents();
} // namespace ui::backend
