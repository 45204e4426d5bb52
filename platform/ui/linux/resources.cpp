// The window layer's view of the current resource module.

#include "platform/ui/linux/resources.h"

#include "platform/res/resource_module.h"

namespace ui::detail
{
std::optional<res::DialogTemplate> LoadDialogTemplate(UINT nID)
{
    // Holding the pointer keeps the module alive during the load.
    std::shared_ptr<const res::ResourceModule> module = res::CurrentModule();
    // Without the range test the cast would cut 0x10001 down to 1 and load a different dialog.
    if (!module || nID > 0xFFFF)
        return std::nullopt;
    return module->LoadDialog(static_cast<WORD>(nID));
}

bool LoadIconImages(UINT nID, std::vector<res::IconImage>& out)
{
    std::shared_ptr<const res::ResourceModule> module = res::CurrentModule();
    if (!module || nID > 0xFFFF)
        return false;
    std::optional<std::vector<res::IconImage>> images = module->LoadIcon(static_cast<WORD>(nID));
    if (!images || images->empty())
        return false;
    // Reached on success only, so a failure leaves the caller's vector as it was.
    out = std::move(*images);
    return true;
}
} // namespace ui::detail
