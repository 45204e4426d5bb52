/*
 * Turns a dialog resource into a DialogTemplate in one forward pass: header, menu, class and
 * caption, optional font, then the items. The classic and extended layouts share this path and
 * branch where their fields differ in order, width or presence. The reader's failure is sticky, so
 * it is tested after the header and after each item instead of after each field.
 */
#include "platform/res/dialog_decoder.h"

#include "platform/res/byte_reader.h"
#include "platform/res/winres_defs.h"

namespace res
{
namespace
{
void ReadFont(ByteReader& in, DialogTemplate& dlg)
{
    if ((dlg.style & (DS_SETFONT | DS_SHELLFONT)) == 0)
        return;
    dlg.pointSize = in.U16();
    // Only the extended layout stores these three between the size and the typeface; a classic
    // template leaves them 0.
    if (dlg.extended)
    {
        dlg.weight = in.U16();
        dlg.italic = in.U8();
        dlg.charset = in.U8();
    }
    dlg.typeface = in.Sz();
}

DialogItem ReadItem(ByteReader& in, bool extended)
{
    DialogItem item;
    // Items start on DWORD boundaries counted from the start of the template, so this skips the
    // padding after the header's texts or the previous item's data.
    in.Align(4);
    if (extended)
    {
        item.helpId = in.U32();
        item.exStyle = in.U32();
        item.style = in.U32();
    }
    else
    {
        item.style = in.U32();
        item.exStyle = in.U32();
    }
    item.x = in.S16();
    item.y = in.S16();
    item.cx = in.S16();
    item.cy = in.S16();
    item.id = extended ? in.U32() : in.U16();
    item.windowClass = in.NameOrOrdinal();
    item.title = in.NameOrOrdinal();
    WORD extra = in.U16();
    auto data = in.Bytes(extra);
    // The bytes are copied, so the item does not depend on the input span staying alive.
    item.creationData.assign(data.begin(), data.end());
    return item;
}
} // namespace

std::optional<DialogTemplate> DecodeDialogTemplate(std::span<const std::uint8_t> data)
{
    ByteReader in(data);
    DialogTemplate dlg;
    WORD count = 0;
    // An extended template starts with version 1 and the signature 0xFFFF.
    if (data.size() >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF)
    {
        dlg.extended = true;
        in.U16(); // version 1
        in.U16(); // signature
        dlg.helpId = in.U32();
        dlg.exStyle = in.U32();
        dlg.style = in.U32();
    }
    else
    {
        dlg.style = in.U32();
        dlg.exStyle = in.U32();
    }
    count = in.U16();
    dlg.x = in.S16();
    dlg.y = in.S16();
    dlg.cx = in.S16();
    dlg.cy = in.S16();
    dlg.menu = in.OptionalNameOrOrdinal();
    dlg.windowClass = in.OptionalNameOrOrdinal();
    dlg.caption = in.Sz();
    ReadFont(in, dlg);
    if (!in.ok())
        return std::nullopt;
    // Each item takes at least its fixed part, so a count larger than the data can hold is
    // rejected before anything is reserved for it.
    const std::size_t minItem = dlg.extended ? 28 : 22;
    if (count > in.remaining() / minItem)
        return std::nullopt;
    dlg.items.reserve(count);
    for (WORD i = 0; i < count; ++i)
    {
        dlg.items.push_back(ReadItem(in, dlg.extended));
        if (!in.ok())
            return std::nullopt;
    }
    return dlg;
}
} // namespace res
