#pragma once
// What the window layer reads from the program's resource module (internal to platform/ui).

#include "platform/base/types.h"
#include "platform/res/dialog_template.h"
#include "platform/res/icon_image.h"

#include <optional>
#include <vector>

namespace ui::detail
{
std::optional<res::DialogTemplate> LoadDialogTemplate(UINT nID);
bool LoadIconImages(UINT nID, std::vector<res::IconImage>& out);
} // namespace ui::detail
