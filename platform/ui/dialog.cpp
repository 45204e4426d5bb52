/*
 * Builds a dialog from its template, runs it modally and takes it down again. DoModal finds the
 * template, has CreateDialogWindow make the platform window and controls, calls OnInitDialog and
 * enters the modal loop; EndDialog records the result, which DoModal reads before
 * DestroyWindowData frees everything. The state of each window is a WindowData attached to its
 * CWnd, and the handles registered while building are removed on teardown. The registered
 * templates have a mutex of their own, but the window code here takes no lock.
 */
#include "platform/ui/dialog.h"

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog_templates.h"
#include "platform/ui/display.h"
#include "platform/ui/icon.h"
#include "platform/ui/resources.h"
#include "platform/ui/ui_state.h"
#include "platform/ui/window_data.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>

using ui::detail::ControlKind;
using ui::detail::WindowData;

namespace
{
// Guards g_templates. Templates are moved in and copied out under it, so no reference into the map
// escapes.
std::mutex g_templatesMutex;
std::map<UINT, res::DialogTemplate> g_templates;

// Null when the template sets no font; otherwise the caller must delete the result. A 9 point face
// gets a height of -12.
HFONT CreateDialogFont(const res::DialogTemplate& t)
{
    if (!(t.style & DS_SETFONT))
        return nullptr;
    LOGFONT lf{};
    // The point size at the screen's 96 dpi, as a character height (negative: em height).
    lf.lfHeight = -MulDiv(t.pointSize, 96, 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    // Longer face names are cut to leave room for the terminator.
    std::size_t n = std::min(t.typeface.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, t.typeface.data(), n);
    lf.lfFaceName[n] = '\0';
    return CreateFontIndirect(&lf);
}

ControlKind KindOf(const res::DialogItem& item)
{
    bool button = false, stat = false;
    if (item.windowClass.isId)
    {
        button = item.windowClass.id == 0x0080;
        stat = item.windowClass.id == 0x0082;
    }
    else
    {
        button = strcasecmp(item.windowClass.name.c_str(), "button") == 0;
        stat = strcasecmp(item.windowClass.name.c_str(), "static") == 0;
    }
    if (stat)
        return (item.style & SS_TYPEMASK) == SS_ICON ? ControlKind::IconStatic
                                                     : ControlKind::Static;
    if (button)
    {
        DWORD type = item.style & BS_TYPEMASK;
        // Other button types, such as check boxes, become Other, for which nothing is drawn.
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            return ControlKind::Button;
    }
    return ControlKind::Other;
}

// Builds the window of template t: its client surface, platform window and controls.
bool CreateDialogWindow(CDialog* dlg, const res::DialogTemplate& t, CWnd* owner)
{
    auto d = std::make_unique<WindowData>();
    d->self = dlg;
    d->dialog = dlg;
    d->parent = owner;
    d->style = t.style;
    d->font = CreateDialogFont(t);
    SIZE base = ui::detail::BaseUnitsOf(d->font);
    // Both corners are converted and the size is their difference, so rounding depends on the
    // position. With a base width of 7, x 1 and cx 50 give 2 and 89, a width of 87, while 50 units
    // alone would give 88.
    RECT rc = ui::DialogUnitsToPixels(RECT{t.x, t.y, t.x + t.cx, t.y + t.cy}, base);
    // At least one pixel each way, even for a template of no size.
    d->width = std::max<LONG>(rc.right - rc.left, 1);
    d->height = std::max<LONG>(rc.bottom - rc.top, 1);
    d->text = t.caption;
    d->surface = std::make_shared<gdi::Surface>(d->width, d->height, gdi::ToPixel(ui::kBtnFace));

    // A dialog with an owner is placed relative to the owner's client area, else centred.
    bool centred = true;
    POINT at{0, 0};
    // A child control has no platform window of its own to be placed against, so with such an
    // owner the dialog is centred.
    if (owner && owner->Data() && !owner->Data()->isChild)
    {
        centred = false;
        at = owner->Data()->origin;
        at.x += rc.left;
        at.y += rc.top;
    }
    d->platformId =
        ui::backend::CreateWindow(t.caption.c_str(), at.x, at.y, d->width, d->height, centred);
    if (!d->platformId)
    {
        // d is not attached yet, so DestroyWindowData will not release this font.
        if (d->font)
            DeleteObject(d->font);
        return false;
    }
    // Where a window manager makes the window larger, the dialog's face shows beside it.
    ui::backend::SetBackground(d->platformId, gdi::ToPixel(ui::kBtnFace));
    d->origin = ui::backend::GetPosition(d->platformId);
    if (owner && owner->Data() && !owner->Data()->isChild)
        ui::backend::SetModalFor(d->platformId, owner->Data()->platformId);

    // Handles are registered only once the platform window exists, so the failure return above has
    // none to remove.
    dlg->m_hWnd = ui::RegisterWindow(d->width, d->height);
    ui::detail::AddHandle(dlg->m_hWnd, dlg);

    for (const res::DialogItem& item : t.items)
    {
        auto c = std::make_unique<WindowData>();
        auto child = std::make_unique<CWnd>();
        c->self = child.get();
        c->parent = dlg;
        c->isChild = true;
        c->style = item.style;
        c->kind = KindOf(item);
        // Ids of the older template form are taken as signed 16-bit values, so 0xFFFF becomes -1.
        c->id = t.extended ? static_cast<int>(item.id) : static_cast<short>(item.id);
        c->rect =
            ui::DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
        if (c->kind == ControlKind::IconStatic)
        {
            if (item.title.isId)
                c->icon = ui::LoadIconResource(item.title.id);
            // An icon control takes the size of its icon.
            c->rect.right = c->rect.left + GetSystemMetrics(SM_CXICON);
            c->rect.bottom = c->rect.top + GetSystemMetrics(SM_CYICON);
        }
        else if (!item.title.isId)
        {
            c->text = item.title.name;
        }
        c->width = c->rect.right - c->rect.left;
        c->height = c->rect.bottom - c->rect.top;
        c->visible = (item.style & WS_VISIBLE) != 0;
        c->enabled = (item.style & WS_DISABLED) == 0;
        child->m_hWnd = ui::RegisterWindow(c->width, c->height);
        ui::detail::AddHandle(child->m_hWnd, child.get());
        child->AttachData(std::move(c));
        // Moving the pointer leaves the CWnd where it is, so the addresses kept in the handle
        // table and in self stay valid.
        d->children.push_back(std::move(child));
    }
    // From here on the dialog owns the font, surface and children, and DestroyWindowData releases
    // them.
    dlg->AttachData(std::move(d));
    return true;
}
} // namespace

namespace ui
{
void RegisterDialogTemplate(UINT nID, res::DialogTemplate tmpl)
{
    std::lock_guard lock(g_templatesMutex);
    g_templates[nID] = std::move(tmpl);
}

void ClearDialogTemplates()
{
    std::lock_guard lock(g_templatesMutex);
    g_templates.clear();
}

// A registered template wins over the resource of the same id. The result is a copy, so later
// registering or clearing does not disturb a dialog being built.
std::optional<res::DialogTemplate> FindDialogTemplate(UINT nID)
{
    {
        // Released at the end of this block, so the lock is not held while the resource is loaded.
        std::lock_guard lock(g_templatesMutex);
        auto it = g_templates.find(nID);
        if (it != g_templates.end())
            return it->second;
    }
    return detail::LoadDialogTemplate(nID);
}

// A unit is a quarter of the base width across and an eighth of the base height down. With a base
// of 7 by 13, a corner at 50,14 becomes 88,23, as MulDiv rounds to nearest.
RECT DialogUnitsToPixels(const RECT& du, SIZE base)
{
    return RECT{MulDiv(du.left, base.cx, 4), MulDiv(du.top, base.cy, 8),
                MulDiv(du.right, base.cx, 4), MulDiv(du.bottom, base.cy, 8)};
}

SIZE GetDialogBaseUnits(const res::DialogTemplate& tmpl)
{
    HFONT font = CreateDialogFont(tmpl);
    SIZE s = detail::BaseUnitsOf(font);
    if (font)
        DeleteObject(font);
    return s;
}
} // namespace ui

namespace ui::detail
{
SIZE BaseUnitsOf(HFONT font)
{
    HGDIOBJ chosen = font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
    // A font that cannot be had gives made-up metrics; fixed base units keep the layout, as a
    // dialog manager falls back on its system font's: those of IPA P Gothic at 9 points.
    if (!gdi::HasFace(static_cast<HFONT>(chosen)))
        return SIZE{7, 13};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, chosen);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE ext{0, 0};
    // An extent of 340 gives 340 / 26 = 13 and (13 + 1) / 2 = 7, the average of about 6.5 rounded
    // up.
    GetTextExtentPoint32(dc, kLetters, 52, &ext);
    // The font belongs to the caller, who may delete it, so it must not stay selected.
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);
    // The average width of the 52 letters, rounded as the system rounds it.
    return SIZE{(ext.cx / 26 + 1) / 2, tm.tmHeight};
}

void DestroyWindowData(CWnd* wnd)
{
    // Detaching first makes a repeated call return at once, as when the destructor runs after
    // DoModal has already cleaned up.
    std::unique_ptr<WindowData> d = wnd->DetachData();
    if (!d)
        return;
    if (MenuOpen())
        CloseMenu();
    for (auto& child : d->children)
    {
        std::unique_ptr<WindowData> c = child->DetachData();
        // Must come before the children are cleared, since the handle is read from the child
        // object.
        RemoveHandle(child->m_hWnd);
        UnregisterWindow(child->m_hWnd);
    }
    d->children.clear();
    RemoveHandle(wnd->m_hWnd);
    UnregisterWindow(wnd->m_hWnd);
    if (d->font)
        DeleteObject(d->font);
    ui::backend::DestroyWindow(d->platformId);
}
} // namespace ui::detail

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (Data())
        ui::detail::DestroyWindowData(this);
}

// Returns the value given to EndDialog, or -1 when there is no display, template or window.
INT_PTR CDialog::DoModal()
{
    if (!ui::detail::EnsureDisplay())
        return -1;
    // Once quitting is requested no new dialog opens, so code that shows one after another unwinds
    // as if each were cancelled.
    if (ui::QuitRequested())
        return IDCANCEL;
    std::optional<res::DialogTemplate> t = ui::FindDialogTemplate(m_nIDTemplate);
    if (!t)
        return -1;
    auto& stack = ui::detail::ModalStack();
    // Without a parent the dialog belongs to the dialog running now, as MFC picks the owner.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : (stack.empty() ? nullptr : stack.back());
    if (!CreateDialogWindow(this, *t, owner))
        return -1;

    OnInitDialog();
    WindowData* d = Data();
    // OnInitDialog may already have ended the dialog; it is then never shown, and its result is
    // returned directly.
    if (!d->ended)
    {
        if (owner && owner->Data())
            owner->Data()->enabled = false;
        ui::backend::ShowWindow(d->platformId, true);
        ui::backend::RaiseWindow(d->platformId);
        Invalidate(TRUE);
        // While it is on the stack, this dialog becomes the owner of any opened without a parent.
        stack.push_back(this);
        ui::detail::RunModalLoop(this);
        stack.pop_back();
        // Tested again because the owner's window may have gone while the loop ran.
        if (owner && owner->Data())
        {
            owner->Data()->enabled = true;
            ui::backend::RaiseWindow(owner->Data()->platformId);
        }
    }
    // Read now, because the next call frees d.
    int result = d->result;
    ui::detail::DestroyWindowData(this);
    return result;
}

// Only the first call counts; a later one cannot change the result. The window data stays until
// DoModal destroys it, so the handler that called this can still use it.
void CDialog::EndDialog(int nResult)
{
    WindowData* d = Data();
    if (!d || d->ended)
        return;
    d->ended = true;
    d->result = nResult;
    // The window goes at once; the loop ends when the current message is handled.
    ui::backend::ShowWindow(d->platformId, false);
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}
void CDialog::OnOK()
{
    EndDialog(IDOK);
}
void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
void CDialog::OnClose()
{
    // Sent as a command, so closing the window takes the same path through OnCommand to OnCancel
    // as a Cancel button.
    SendMessage(WM_COMMAND, IDCANCEL, 0);
}

// Only the low word, the control's id, is examined. FALSE tells the caller that the command was
// not handled here.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam))
    {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}
