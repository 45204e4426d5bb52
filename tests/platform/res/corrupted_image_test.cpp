// Truncated and corrupted resource data is rejected; nothing is read out of bounds (the
// sanitizer builds run these too).
#include "app/resource.h"
#include "platform/res/dialog_decoder.h"
#include "platform/res/resource_module.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes ProgramImage()
{
    auto image = res::EmbeddedResourceImage();
    return Bytes(image.begin(), image.end());
}

DWORD Get32(const Bytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (DWORD(b[at + 3]) << 24);
}
void Set32(Bytes& b, std::size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Set16(Bytes& b, std::size_t at, WORD v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Where each entry of the image starts, where its data ends, and where the next one starts.
struct Extent
{
    std::size_t start, dataEnd, next;
};
std::vector<Extent> Extents(const Bytes& image)
{
    std::vector<Extent> out;
    for (std::size_t pos = 0; pos + 8 <= image.size();)
    {
        std::size_t end = pos + Get32(image, pos + 4) + Get32(image, pos);
        std::size_t next = (end + 3) & ~std::size_t{3};
        out.push_back({pos, end, next});
        pos = next;
    }
    return out;
}

TEST(CorruptedImage, EveryPrefixParsesOnlyWhenItEndsBetweenEntries)
{
    const Bytes image = ProgramImage();
    const auto extents = Extents(image);
    ASSERT_EQ(extents.back().next, image.size());
    auto full = res::ResourceModule::Parse(image);
    ASSERT_TRUE(full);

    for (std::size_t length = 0; length < image.size(); ++length)
    {
        Bytes prefix(image.begin(), image.begin() + length);
        std::size_t whole = 0; // entries that the prefix holds completely
        bool between = length == 0;
        for (const auto& e : extents)
        {
            if (length >= e.dataEnd)
                ++whole;
            if (length >= e.dataEnd && length <= e.next)
                between = true;
        }
        std::string error;
        auto parsed = res::ResourceModule::Parse(prefix, &error);
        ASSERT_EQ(parsed.has_value(), between) << "prefix of " << length << " bytes";
        if (!parsed)
        {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // The leading empty entry is not listed.
        std::size_t listed = whole == 0 ? 0 : whole - 1;
        ASSERT_EQ(parsed->Entries().size(), listed) << length;
        for (std::size_t i = 0; i < listed; ++i)
            EXPECT_EQ(parsed->Entries()[i].data, full->Entries()[i].data);
    }
}

TEST(CorruptedImage, SizeFieldsPointingPastTheImageAreRejected)
{
    const Bytes image = ProgramImage();
    for (const auto& e : Extents(image))
    {
        for (std::size_t field : {e.start, e.start + 4})
        {
            // The image is far smaller than 4096 bytes, so each of these bits makes a size
            // that cannot fit; zero and tiny header sizes cannot hold the fields.
            std::vector<DWORD> values;
            DWORD original = Get32(image, field);
            for (int bit = 12; bit < 32; ++bit)
                values.push_back(original | (DWORD{1} << bit));
            values.push_back(0xFFFFFFFF);
            if (field == e.start + 4)
                values.insert(values.end(), {0, 8, 31});
            for (DWORD v : values)
            {
                Bytes bad = image;
                Set32(bad, field, v);
                EXPECT_FALSE(res::ResourceModule::Parse(bad))
                    << "entry at " << e.start << ", field +" << field - e.start << " = " << v;
            }
        }
    }
}

TEST(CorruptedImage, NamesRunningPastTheHeaderAreRejected)
{
    // A string name whose terminator lies beyond the header: the header size is honoured.
    Bytes image = ProgramImage();
    const auto extents = Extents(image);
    const std::size_t second = extents[1].start;
    // Replace the type's 0xFFFF ordinal marker by text characters up to the header's end.
    for (std::size_t at = second + 8; at < second + 32; at += 2)
        Set16(image, at, 'A');
    EXPECT_FALSE(res::ResourceModule::Parse(image));
}

struct Decoder
{
    const char* name;
    WORD type;
    WORD id;
    std::function<bool(std::span<const std::uint8_t>)> decodes;
};

std::vector<Decoder> Decoders()
{
    return {
        {"dialog 102", res::kRtDialog, IDD_GAME_DIALOG,
         [](auto d) { return res::DecodeDialogTemplate(d).has_value(); }},
        {"dialog 100", res::kRtDialog, IDD_ABOUTBOX,
         [](auto d) { return res::DecodeDialogTemplate(d).has_value(); }},
        {"string block", res::kRtString, res::StringBlockId(IDS_ABOUTBOX),
         [](auto d) { return res::DecodeStringBlock(d).has_value(); }},
        {"icon group", res::kRtGroupIcon, IDR_MAINFRAME,
         [](auto d) { return res::DecodeGroupIcon(d).has_value(); }},
        {"icon 32", res::kRtIcon, 1, [](auto d) { return res::DecodeIconImage(d).has_value(); }},
        {"icon 16", res::kRtIcon, 2, [](auto d) { return res::DecodeIconImage(d).has_value(); }},
        {"version", res::kRtVersion, 1,
         [](auto d) { return res::DecodeVersionInfo(d).has_value(); }},
    };
}

TEST(CorruptedImage, EveryDecoderRejectsEveryTruncationOfItsResource)
{
    auto module = res::ResourceModule::Parse(res::EmbeddedResourceImage());
    ASSERT_TRUE(module);
    for (const auto& d : Decoders())
    {
        const auto* e = module->Find(d.type, d.id);
        ASSERT_NE(e, nullptr) << d.name;
        EXPECT_TRUE(d.decodes(e->data)) << d.name;
        for (std::size_t length = 0; length < e->data.size(); ++length)
        {
            // A copy of exactly that length, so that the sanitizer sees any read past it.
            Bytes prefix(e->data.begin(), e->data.begin() + length);
            EXPECT_FALSE(d.decodes(prefix)) << d.name << " cut to " << length << " bytes";
        }
    }
}

struct Corruption
{
    const char* name;
    WORD type;
    WORD id;
    std::size_t offset;
    int width; // 2 or 4 bytes
    DWORD value;
};

class CorruptedField : public testing::TestWithParam<Corruption>
{
};

TEST_P(CorruptedField, IsRejected)
{
    const auto& c = GetParam();
    auto module = res::ResourceModule::Parse(res::EmbeddedResourceImage());
    ASSERT_TRUE(module);
    const auto* e = module->Find(c.type, c.id);
    ASSERT_NE(e, nullptr);
    Bytes data = e->data;
    ASSERT_LE(c.offset + c.width, data.size());
    if (c.width == 2)
        Set16(data, c.offset, static_cast<WORD>(c.value));
    else
        Set32(data, c.offset, c.value);
    bool decoded = false;
    for (const auto& d : Decoders())
        if (d.type == c.type && d.id == c.id)
            decoded = d.decodes(data);
    EXPECT_FALSE(decoded);
}

INSTANTIATE_TEST_SUITE_P(
    ResourceData, CorruptedField,
    testing::Values(
        // DIALOGEX: version, signature, help id, extended style, style, item count at 16.
        Corruption{"ExDialogItemCount", res::kRtDialog, IDD_GAME_DIALOG, 16, 2, 0xFFFF},
        Corruption{"ExDialogFiveItems", res::kRtDialog, IDD_GAME_DIALOG, 16, 2, 5},
        // DIALOG: style, extended style, item count at 8.
        Corruption{"DialogItemCount", res::kRtDialog, IDD_ABOUTBOX, 8, 2, 0x7FFF},
        Corruption{"StringLength", res::kRtString, 7, 0, 2, 0xFFFF},
        Corruption{"GroupIconCount", res::kRtGroupIcon, IDR_MAINFRAME, 4, 2, 3},
        Corruption{"GroupIconType", res::kRtGroupIcon, IDR_MAINFRAME, 2, 2, 2},
        // BITMAPINFOHEADER: size, width, height, planes, bit count, compression, ...
        Corruption{"IconHeaderSize", res::kRtIcon, 1, 0, 4, 0x10000},
        Corruption{"IconHeaderTooSmall", res::kRtIcon, 1, 0, 4, 12},
        Corruption{"IconWidth", res::kRtIcon, 1, 4, 4, 0x7FFFFFFF},
        Corruption{"IconNegativeWidth", res::kRtIcon, 1, 4, 4, 0xFFFFFFE0},
        Corruption{"IconWider", res::kRtIcon, 1, 4, 4, 64},
        Corruption{"IconHeight", res::kRtIcon, 2, 8, 4, 0x40000000},
        Corruption{"IconOddHeight", res::kRtIcon, 2, 8, 4, 31},
        Corruption{"IconPlanes", res::kRtIcon, 1, 12, 2, 0},
        Corruption{"IconBitCount", res::kRtIcon, 1, 14, 2, 3},
        Corruption{"IconCompressed", res::kRtIcon, 1, 16, 4, 2},
        Corruption{"IconColoursUsed", res::kRtIcon, 1, 32, 4, 17},
        Corruption{"VersionLength", res::kRtVersion, 1, 0, 2, 0xFFFF},
        Corruption{"VersionValueLength", res::kRtVersion, 1, 2, 2, 0xFFF0},
        Corruption{"VersionSignature", res::kRtVersion, 1, 40, 4, 0},
        // The StringFileInfo node starts after the root's header, key and fixed info.
        Corruption{"VersionChildLength", res::kRtVersion, 1, 92, 2, 0x7FFF}),
    test_support::ByName());
} // namespace
