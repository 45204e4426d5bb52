#pragma once
// Where dialogs find their templates, and the conversion from dialog units to pixels.

#include "platform/base/types.h"
#include "platform/res/dialog_template.h"

#include <functional>
#include <optional>

namespace ui
{
// Asked for a template before the current resource module: the hook for tests that build their
// templates in code. An empty source removes it.
using DialogTemplateSource = std::function<std::optional<res::DialogTemplate>(UINT nID)>;
void SetDialogTemplateSource(DialogTemplateSource source);
std::optional<res::DialogTemplate> FindDialogTemplate(UINT nID);

// The dialog's base units in pixels: x from the average width of the 52 Latin letters of the
// template's font, y from its height.
SIZE GetDialogBaseUnits(const res::DialogTemplate& tmpl);
// A template's rectangle (position x, y and size cx, cy): the position and the size are
// converted on their own, as the dialog manager does, so an item's pixel size does not depend
// on where it stands.
RECT DialogItemToPixels(int x, int y, int cx, int cy, SIZE baseUnits);
} // namespace ui

namespace ui::detail
{
// The template's font (DS_SETFONT), at the screen's 96 dpi; NULL for the system font.
HFONT CreateDialogFont(const res::DialogTemplate& tmpl);
// The base units of a dialog in that font (NULL: the system font); the fixed ones of the
// no-font case where the font gives implausible ones (said once on standard error).
SIZE BaseUnitsOf(HFONT font);
// Whether base units at 96 dpi could come from a real dialog font: a line of 4 to 80 pixels,
// letters 2 to 40 wide and between a third of the line's height and one and a half times it.
bool PlausibleBaseUnits(SIZE units);
} // namespace ui::detail
