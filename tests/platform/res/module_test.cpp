// Finding resources in a module: entries, names, languages and the current module.
#include "platform/base/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/res/resource_module.h"
#include "res_builder.h"

#include <gtest/gtest.h>

namespace
{
using namespace restest;

// The low ten bits of a language id are the primary language. Both ids have 0x009 there and differ
// only in the sublanguage above it.
constexpr WORD kEnglishUs = 0x0409;
constexpr WORD kEnglishUk = 0x0809;

// The repeated tag tells the lookup tests which entry was found. Three bytes also leave each entry
// in need of one byte of padding.
Bytes Data(std::uint8_t tag)
{
    return Bytes{tag, tag, tag};
}

// Holds a module with one resource stored in three languages, one stored in a single language, and
// one whose type and name are strings. The tags 1 to 5 follow the order in which the entries are
// added.
class ModuleLookup : public testing::Test
{
protected:
    void SetUp() override
    {
        Bytes image = EmptyImage();
        AddEntry(image, Id(10), Id(1), 0x0411, Data(1));
        AddEntry(image, Id(10), Id(1), kEnglishUk, Data(2));
        AddEntry(image, Id(10), Id(1), 0x0000, Data(3));
        AddEntry(image, Id(10), Id(2), 0x0407, Data(4));
        AddEntry(image, Str(u"PNG"), Str(u"Splash"), 0x0411, Data(5));
        std::string error;
        auto parsed = res::ResourceModule::Parse(image, &error);
        // A fatal failure here ends SetUp, and the test body is then not run, so no test works on
        // an unparsed module.
        ASSERT_TRUE(parsed) << error;
        module = std::move(*parsed);
    }
    // Gives 0 for a failed lookup. No entry uses that tag, so a miss cannot pass for a hit.
    std::uint8_t TagOf(const res::ResourceEntry* e) { return e ? e->data.at(0) : 0; }

    res::ResourceModule module;
};

TEST_F(ModuleLookup, ListsEveryEntryButTheLeadingEmptyOne)
{
    ASSERT_EQ(module.Entries().size(), 5u);
    // The last entry added is at index 4, as the entries keep the order of the image.
    const auto& e = module.Entries()[4];
    EXPECT_FALSE(e.type.isId);
    EXPECT_EQ(e.type.name, "PNG");
    EXPECT_EQ(e.name.name, "Splash");
    EXPECT_EQ(e.language, 0x0411);
    EXPECT_EQ(e.memoryFlags, 0x1030);
    EXPECT_EQ(e.data, Data(5));
}

TEST_F(ModuleLookup, PrefersTheLanguageThenItsPrimaryThenNeutralThenAny)
{
    EXPECT_EQ(TagOf(module.Find(10, 1, 0x0411)), 1);
    EXPECT_EQ(TagOf(module.Find(10, 1, kEnglishUk)), 2);
    EXPECT_EQ(TagOf(module.Find(10, 1, kEnglishUs)), 2); // same primary language
    // Primary language 0x0C matches neither 0x11 nor 0x09, so the entry with language 0 is chosen.
    EXPECT_EQ(TagOf(module.Find(10, 1, 0x040C)), 3);     // neutral
    EXPECT_EQ(TagOf(module.Find(10, 2, 0x0411)), 4);     // the only one
    // The fallback covers languages only: an unknown name or type finds nothing, whatever else the
    // module holds.
    EXPECT_EQ(module.Find(10, 3, 0x0411), nullptr);
    EXPECT_EQ(module.Find(11, 1, 0x0411), nullptr);
}

TEST_F(ModuleLookup, StringNamesMatchIgnoringAsciiCaseAndNeverMatchOrdinals)
{
    res::NameOrId type, name;
    // Only the text is set, so the lookup relies on a default NameOrId being a string and not an
    // ordinal.
    type.name = "png";
    name.name = "SPLASH";
    EXPECT_EQ(TagOf(module.Find(type, name)), 5);
    // A prefix of a stored name is not a match.
    name.name = "Splas";
    EXPECT_EQ(module.Find(type, name), nullptr);
    EXPECT_EQ(module.Find(res::Ordinal(10), name), nullptr);
}

TEST(ResourceModule, AcceptsAnEmptyImageAndALastEntryWithoutPadding)
{
    auto empty = res::ResourceModule::Parse({});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Entries().empty());

    Bytes image = EmptyImage();
    AddEntry(image, Id(10), Id(1), 0x0411, Data(9)); // three bytes, padded to four
    // This drops the padding byte only; the three data bytes are still complete.
    image.pop_back();
    auto parsed = res::ResourceModule::Parse(image);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->Entries().size(), 1u);
    EXPECT_EQ(parsed->Entries()[0].data, Data(9));
}

TEST(ResourceModule, DecodersReportMissingAndMalformedResourcesAlike)
{
    Bytes image = EmptyImage();
    // Each entry can be found but, apart from the icon group, is too short to decode: a three-byte
    // dialog, a string count of 4 with no text behind it, and a bitmap one byte short of its
    // 40-byte header. Callers get the same empty result as for an id that does not exist.
    AddEntry(image, Id(res::kRtDialog), Id(5), 0x0411, Bytes{1, 2, 3});
    AddEntry(image, Id(res::kRtString), Id(1), 0x0411, Bytes{4, 0});
    AddEntry(image, Id(res::kRtGroupIcon), Id(9), 0x0411, Bytes{0, 0, 1, 0, 0, 0});
    AddEntry(image, Id(res::kRtBitmap), Id(3), 0x0411, Bytes(39, 0));
    auto module = res::ResourceModule::Parse(image);
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->LoadDialog(5));
    EXPECT_FALSE(module->LoadDialog(6));
    EXPECT_FALSE(module->LoadString(1));
    EXPECT_FALSE(module->LoadString(0x10000));
    // An empty group decodes, and its icon has no images.
    ASSERT_TRUE(module->LoadIcon(9));
    EXPECT_TRUE(module->LoadIcon(9)->empty());
    EXPECT_FALSE(module->LoadIcon(10));
    EXPECT_FALSE(module->LoadBitmap(3));
    EXPECT_FALSE(module->LoadVersionInfo());
}

TEST(CurrentModule, InstallsAndRemovesTheStringLoader)
{
    Bytes image = EmptyImage();
    // Id 33 lies in block 33 / 16 + 1 = 3, at slot 33 % 16 = 1.
    AddEntry(image, Id(res::kRtString), Id(res::StringBlockId(33)), 0x0411,
             StringBlock({{33 % 16, u"ぺりん"}}));
    auto module = res::ResourceModule::Parse(image);
    ASSERT_TRUE(module);

    res::SetCurrentModule(std::make_shared<res::ResourceModule>(std::move(*module)));
    ASSERT_NE(res::CurrentModule(), nullptr);
    CString text;
    EXPECT_TRUE(text.LoadString(33));
    EXPECT_EQ(text, "ぺりん");
    // Id 34 is slot 2 of the same block. The block exists but the slot is empty, and that counts
    // as a failed load.
    EXPECT_FALSE(text.LoadString(34));

    res::SetCurrentModule(nullptr);
    EXPECT_EQ(res::CurrentModule(), nullptr);
    // With no current module the string that loaded before is no longer available.
    EXPECT_FALSE(text.LoadString(33));
}

TEST(CurrentModule, RegistersItsBitmapsForLoadBitmap)
{
    // A 2 by 2 bitmap at 24 bits, bottom row first: red, green / blue, white.
    Bytes dib;
    // The header size, width and height, followed below by planes, bit count and six zero fields,
    // make up the 40 bytes.
    for (DWORD v : {40u, 2u, 2u})
        Put32(dib, v);
    Put16(dib, 1);
    Put16(dib, 24);
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    // Two pixels of three bytes are padded to eight bytes a row. The colours are stored blue
    // first, so 0, 0, 0xFF is red.
    dib.insert(dib.end(), {0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
    dib.insert(dib.end(), {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0});
    Bytes image = EmptyImage();
    AddEntry(image, Id(res::kRtBitmap), Id(321), 0x0411, dib);
    AddEntry(image, Id(res::kRtBitmap), Id(322), 0x0411, Bytes(12, 0)); // does not decode
    auto module = res::ResourceModule::Parse(image);
    ASSERT_TRUE(module);

    // Registered bitmaps outlive a test, so the registry is emptied first. The null result below
    // then shows that installing the module is what makes 321 loadable.
    gdi::ClearBitmapResources();
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(321)), nullptr);
    res::SetCurrentModule(std::make_shared<res::ResourceModule>(std::move(*module)));
    HBITMAP bitmap =
        LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(321), RT_BITMAP), MAKEINTRESOURCE(321));
    ASSERT_NE(bitmap, nullptr);
    auto surface = gdi::GetBitmapSurface(bitmap);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width, 2);
    EXPECT_EQ(surface->height, 2);
    // Surface rows run from the top down, so the row stored last, blue and white, comes first.
    EXPECT_EQ(surface->pixels,
              (std::vector<std::uint32_t>{0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00}));
    // The malformed bitmap is simply unavailable; it did not keep its valid neighbour 321 from
    // being registered.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(322)), nullptr);
    DeleteObject(bitmap);
    // Both the current module and the bitmap registry are shared state, so they are reset for the
    // tests that follow.
    res::SetCurrentModule(nullptr);
    gdi::ClearBitmapResources();
}
} // namespace
