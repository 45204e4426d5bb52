#include "platform/base/message_pump.h"

BOOL PeekMessage(LPMSG /*lpMsg*/, HWND /*hWnd*/, UINT /*wMsgFilterMin*/, UINT /*wMsgFilterMax*/,
                 UINT /*wRemoveMsg*/)
{
    return FALSE;
}

// Nothing is ever fetched, so there is nothing to translate or dispatch.
BOOL TranslateMessage(const MSG* /*lpMsg*/)
{
    return FALSE;
}

LRESULT DispatchMessage(const MSG* /*lpMsg*/)
{
    return 0;
}
