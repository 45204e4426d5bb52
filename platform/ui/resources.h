#pragma once
// What the window layer reads from the program's resource module (internal to platform/ui).

#include "platform/base/types.h"
#include "platform/res/dialog_template.h"
#include "platform/ui/icon.h"

#include <optional>
#include <vector>

namespace ui::detail
{
std::optional<res::DialogTemplate> LoadDialogTemplate(UINT nID);
bool LoadIconImages(UINT nID, std::vector<IconImage>& out);
} // namespace ui::detail
