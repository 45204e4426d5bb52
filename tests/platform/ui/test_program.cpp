// A tiny program on the window layer's own main: it runs one dialog and reports on stdout,
// so tests can check how the program starts and ends.

#include "platform/ui/afxwin.h"
#include "platform/ui/linux/dialog_templates.h"

#include <cstdio>

namespace
{
class Dialog : public CDialog
{
public:
    Dialog() : CDialog(1) {}
    ~Dialog() override { std::printf("dialog destroyed\n"), std::fflush(stdout); }
    BOOL OnInitDialog() override
    {
        std::printf("running\n");
        std::fflush(stdout);
        return TRUE;
    }
};

class App : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        AfxEnableControlContainer();
        Enable3dControls();
        res::DialogTemplate t;
        t.style = 0x80C800C0; // a popup with caption, system menu and font
        t.cx = 100;
        t.cy = 50;
        t.caption = "Test program";
        t.pointSize = 9;
        t.typeface = "ＭＳ Ｐゴシック";
        ui::SetDialogTemplateSource(
            [t](UINT id) { return id == 1 ? std::optional(t) : std::nullopt; });
        Dialog dlg;
        m_pMainWnd = &dlg;
        INT_PTR r = dlg.DoModal();
        std::printf("result %d\n", static_cast<int>(r));
        std::fflush(stdout);
        return FALSE;
    }
};

App theApp;
} // namespace
