// Icons on Windows: the executable's own icon groups, loaded by the system.

#include "platform/ui/icon.h"

namespace ui
{
// A shared icon of the system's, never destroyed.
HICON LoadIconResource(UINT nID)
{
    return ::LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID));
}
} // namespace ui
