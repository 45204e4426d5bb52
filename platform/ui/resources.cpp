// The window layer's view of the current resource module.

#include "platform/ui/resources.h"

namespace ui::detail
{
std::optional<res::DialogTemplate> LoadDialogTemplate(UINT)
{
    return std::nullopt;
}
bool LoadIconImages(UINT, std::vector<IconImage>&)
{
    return false;
}
} // namespace ui::detail
