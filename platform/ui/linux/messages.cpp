#include "platform/ui/messages.h"

// The one system colour the game's windows show: the button face of the dialog background.
COLORREF GetSysColor(int nIndex)
{
    return nIndex == COLOR_BTNFACE ? ui::kBtnFace : 0;
}
