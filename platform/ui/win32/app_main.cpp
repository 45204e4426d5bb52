// The program's entry point on Windows: the application object's InitInstance, then its
// message loop when it asks for one.

#include "platform/ui/winapp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return AfxWinMain();
}
