#pragma once
// InvalidateRect and the window registry it works on, under the name the program's code knows.

#include "platform/ui/window_registry.h"
