// libFuzzer target: any bytes given to the reader, as a whole image and as each kind of
// resource data, must be accepted or rejected without reading out of bounds.
#include "platform/res/dialog_decoder.h"
#include "platform/res/resource_module.h"

#include <cstddef>
#include <cstdint>

namespace
{
void DecodeAll(std::span<const std::uint8_t> data)
{
    (void)res::DecodeDialogTemplate(data);
    (void)res::DecodeStringBlock(data);
    (void)res::DecodeGroupIcon(data);
    (void)res::DecodeIconImage(data);
    (void)res::DecodeDib(data, false);
    (void)res::DecodeVersionInfo(data);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::span<const std::uint8_t> data(bytes, size);
    DecodeAll(data);
    auto module = res::ResourceModule::Parse(data);
    if (!module)
        return 0;
    for (const auto& e : module->Entries())
    {
        DecodeAll(e.data);
        if (e.type.isId && e.type.id == res::kRtGroupIcon && e.name.isId)
            (void)module->LoadIcon(e.name.id);
    }
    return 0;
}
