#pragma once
// Everything of the window layer that the program's code uses.

#include "platform/gdi/afxgdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/painting.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"
