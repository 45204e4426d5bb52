// The program's resource script as the build compiles it, read back through the reader.
#include "app/resource.h"
#include "platform/base/cstring.h"
#include "platform/res/resource_module.h"
#include "platform/res/winres_defs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace
{
// A dialog template may give a predefined window class as a 16-bit number in place of a name.
// ExpectItems compares these two numbers with windowClass.id, after checking that the class was
// stored as a number.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

// The embedded image is parsed on the first call, and the tests that follow share the result. A
// test that needs a resource should still assert that its lookup succeeded, since the module is
// empty if parsing failed.
const res::ResourceModule& Program()
{
    static const res::ResourceModule module = [] {
        std::string error;
        auto parsed = res::ResourceModule::Parse(res::EmbeddedResourceImage(), &error);
        // This has to be an EXPECT: a fatal assertion returns without a value, which a lambda
        // returning a module cannot do. The failure is reported in whichever test calls Program()
        // first, and the empty module below keeps an empty optional from being dereferenced.
        EXPECT_TRUE(parsed.has_value()) << error;
        return parsed.value_or(res::ResourceModule{});
    }();
    return module;
}

// Used for failure messages only. The # keeps the number 5, shown as #5, apart from a resource
// whose name is the text 5.
std::string Describe(const res::NameOrId& n)
{
    return n.isId ? "#" + std::to_string(n.id) : n.name;
}

TEST(CompiledResources, HoldExactlyTheProgramsResourcesAllInJapanese)
{
    std::set<std::pair<WORD, WORD>> found;
    for (const auto& e : Program().Entries())
    {
        // Both checks are fatal because the lines below read the numeric ids, which mean nothing
        // for a resource that has a name.
        ASSERT_TRUE(e.type.isId) << Describe(e.type);
        ASSERT_TRUE(e.name.isId) << Describe(e.name);
        EXPECT_EQ(e.language, 0x0411) << "type " << e.type.id << " name " << e.name.id;
        found.insert({e.type.id, e.name.id});
    }
    // Strings are stored in blocks of sixteen, so the about text appears here under the id of its
    // block and not its own. The icon group has the id the program uses, while the two images it
    // refers to are separate entries.
    const std::set<std::pair<WORD, WORD>> expected = {
        {res::kRtIcon, 1},
        {res::kRtIcon, 2},
        {res::kRtDialog, IDD_ABOUTBOX},
        {res::kRtDialog, IDD_GAME_DIALOG},
        {res::kRtString, res::StringBlockId(IDS_ABOUTBOX)},
        {res::kRtGroupIcon, IDR_MAINFRAME},
        {res::kRtVersion, VS_VERSION_INFO},
    };
    EXPECT_EQ(found, expected);
    // The set swallows duplicates, so the count is compared as well: a second entry for icon 1
    // would leave the set equal but make eight entries against seven.
    EXPECT_EQ(Program().Entries().size(), expected.size());
}

// One control as the template should hold it. titleIsId decides whether titleId or title is
// compared, and the other one is ignored; what serves only to name the row in a failure.
struct ExpectedItem
{
    const char* what;
    DWORD id;
    WORD windowClass;
    bool titleIsId;
    WORD titleId;
    const char* title;
    short x, y, cx, cy;
    DWORD style;
};

// Controls are matched by position, so the expected rows must stand in template order. The fatal
// size check keeps the index within both lists, but it ends only this helper: the calling test
// carries on after a mismatch.
void ExpectItems(const res::DialogTemplate& dlg, const std::vector<ExpectedItem>& expected)
{
    ASSERT_EQ(dlg.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const auto& want = expected[i];
        const auto& item = dlg.items[i];
        SCOPED_TRACE(want.what);
        EXPECT_EQ(item.id, want.id);
        EXPECT_TRUE(item.windowClass.isId);
        EXPECT_EQ(item.windowClass.id, want.windowClass);
        EXPECT_EQ(item.title.isId, want.titleIsId);
        if (want.titleIsId)
            EXPECT_EQ(item.title.id, want.titleId);
        else
            EXPECT_EQ(item.title.name, want.title);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.style, want.style) << std::hex << item.style;
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.helpId, 0u);
        EXPECT_TRUE(item.creationData.empty());
    }
}

TEST(CompiledResources, GameDialogIsAnExtendedTemplateOfFourHiddenDisabledPlaceholders)
{
    auto dlg = Program().LoadDialog(IDD_GAME_DIALOG);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->extended);
    EXPECT_EQ(dlg->style,
              DWORD{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ(dlg->exStyle, DWORD{WS_EX_APPWINDOW});
    EXPECT_EQ(dlg->helpId, 0u);
    EXPECT_EQ((std::vector<short>{dlg->x, dlg->y, dlg->cx, dlg->cy}),
              (std::vector<short>{0, 0, 275, 271}));
    EXPECT_EQ(dlg->caption, "Pellin");
    EXPECT_EQ(dlg->pointSize, 9);
    EXPECT_EQ(dlg->typeface, "ＭＳ Ｐゴシック");
    EXPECT_EQ(dlg->weight, 0);
    EXPECT_EQ(dlg->italic, 0);
    EXPECT_EQ(dlg->charset, DEFAULT_CHARSET);
    // A template without a menu or a window class of its own reads back as an empty name, not as
    // an id of zero.
    EXPECT_FALSE(dlg->menu.isId);
    EXPECT_TRUE(dlg->menu.name.empty());
    EXPECT_FALSE(dlg->windowClass.isId);
    EXPECT_TRUE(dlg->windowClass.name.empty());

    constexpr DWORD box = WS_CHILD | WS_BORDER | WS_GROUP | WS_DISABLED | SS_LEFT;
    constexpr DWORD button = WS_CHILD | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON;
    ExpectItems(*dlg,
                {
                    {"title", IDC_TITLE, kStaticClass, false, 0, "title", 47, 65, 182, 37, box},
                    {"start", IDC_START, kButtonClass, false, 0, "Start", 50, 137, 72, 24, button},
                    {"exit", IDC_EXIT, kButtonClass, false, 0, "Exit", 143, 137, 72, 24, button},
                    {"view", IDC_VIEW, kStaticClass, false, 0, "View", 7, 7, 261, 257, box},
                });
    // The exact styles above already imply both bits. Testing them one by one says which rule
    // broke, and still does so when ExpectItems stopped early over the number of controls.
    for (const auto& item : dlg->items)
    {
        EXPECT_EQ(item.style & WS_VISIBLE, 0u) << item.id;
        EXPECT_NE(item.style & WS_DISABLED, 0u) << item.id;
    }
}

// The classic format has no help ids, yet ExpectItems checks them here too, so the reader must
// leave them at zero for such a template.
TEST(CompiledResources, AboutBoxIsAClassicTemplateWithIconTwoLinesAndOk)
{
    auto dlg = Program().LoadDialog(IDD_ABOUTBOX);
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(dlg->extended);
    EXPECT_EQ(dlg->style, DWORD{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ(dlg->exStyle, 0u);
    EXPECT_EQ((std::vector<short>{dlg->x, dlg->y, dlg->cx, dlg->cy}),
              (std::vector<short>{0, 0, 235, 55}));
    EXPECT_EQ(dlg->caption, "Pellinのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(dlg->pointSize, 9);
    EXPECT_EQ(dlg->typeface, "ＭＳ Ｐゴシック");

    // Common to all four controls; each row adds its own bits. The icon's title is an id because a
    // static control with SS_ICON takes its title as the icon resource to show.
    constexpr DWORD shown = WS_CHILD | WS_VISIBLE;
    // A classic template stores the identifier -1 in 16 bits.
    ExpectItems(*dlg, {
                          {"icon", 0xFFFF, kStaticClass, true, IDR_MAINFRAME, "", 11, 17, 20, 20,
                           shown | SS_ICON},
                          {"version line", 0xFFFF, kStaticClass, false, 0, "Pellin Version 1.0", 40,
                           10, 119, 8, shown | WS_GROUP | SS_LEFT | SS_NOPREFIX},
                          {"second line", 0xFFFF, kStaticClass, false, 0, "Copyright (C) 2026", 40,
                           25, 119, 8, shown | WS_GROUP | SS_LEFT},
                          {"ok", IDOK, kButtonClass, false, 0, "OK", 178, 7, 50, 14,
                           shown | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
                      });
}

TEST(CompiledResources, AboutEntryTextLoadsThroughCString)
{
    EXPECT_EQ(Program().LoadString(IDS_ABOUTBOX), "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    // The other strings of its block are empty, and an empty string does not load.
    EXPECT_FALSE(Program().LoadString(IDS_ABOUTBOX - 1));
    EXPECT_FALSE(Program().LoadString(IDS_ABOUTBOX + 1));
    EXPECT_FALSE(Program().LoadString(0xFFFF));

    // CString::LoadString is given no module, so it depends on one having been made current.
    // Clearing it below makes the very id that has just loaded fail, and leaves no module set for
    // later tests.
    ASSERT_TRUE(res::UseEmbeddedResources());
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_ABOUTBOX));
    EXPECT_EQ(text, "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    CString missing("old");
    EXPECT_FALSE(missing.LoadString(IDS_ABOUTBOX + 1));
    res::SetCurrentModule(nullptr);
    EXPECT_FALSE(text.LoadString(IDS_ABOUTBOX));
}

// The group is only a directory: each entry describes an image and points to it by iconId. The
// size it records must match the image's real data, and the order, 32 before 16, is part of what
// is checked.
TEST(CompiledResources, IconGroupHasA32AndA16PixelSixteenColourImage)
{
    auto group = Program().LoadGroupIcon(IDR_MAINFRAME);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 2u);
    const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i)
    {
        const auto& e = (*group)[i];
        SCOPED_TRACE(sizes[i]);
        EXPECT_EQ(e.width, sizes[i]);
        EXPECT_EQ(e.height, sizes[i]);
        EXPECT_EQ(e.colorCount, 16);
        EXPECT_EQ(e.planes, 1);
        EXPECT_EQ(e.bitCount, 4);
        const auto* image = Program().Find(res::kRtIcon, e.iconId);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->data.size(), e.bytesInRes);
    }
}

TEST(CompiledResources, IconImagesUseTheStandardSixteenColourPalette)
{
    // The colour table follows the 40-byte header, blue, green, red, zero per colour.
    const std::uint32_t standard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (WORD id : {1, 2})
    {
        const auto* e = Program().Find(res::kRtIcon, id);
        ASSERT_NE(e, nullptr);
        // Header plus sixteen colours of four bytes: 40 + 64 = 104. The last colour starts at 40 +
        // 4 * 15 = 100, so the loop reads up to byte 103 and no further.
        ASSERT_GE(e->data.size(), 40u + 64u);
        for (int c = 0; c < 16; ++c)
        {
            const std::uint8_t* q = &e->data[40 + 4 * c];
            // Puts red in the high byte. Colour 1 is stored as 00 00 80 00, so q[2] is 0x80 and
            // the result 0x800000.
            std::uint32_t rgb = (q[2] << 16) | (q[1] << 8) | q[0];
            EXPECT_EQ(rgb, standard[c]) << "image " << id << " colour " << c;
            EXPECT_EQ(q[3], 0);
        }
    }
}

TEST(CompiledResources, IconShowsAYellowArrowOnATransparentBackground)
{
    auto images = Program().LoadIcon(IDR_MAINFRAME);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 2u);
    // Alpha is in the top byte, then red, green and blue, so this is opaque yellow and a
    // transparent pixel is plain 0.
    constexpr std::uint32_t yellow = 0xFFFFFF00;
    for (const auto& image : *images)
    {
        const int n = image.width;
        SCOPED_TRACE(n);
        ASSERT_EQ(image.height, n);
        EXPECT_EQ(image.bitCount, 4);
        ASSERT_EQ(image.rgba.size(), std::size_t(n) * n);
        auto at = [&](int x, int y) { return image.rgba[std::size_t(y) * n + x]; };
        // The four corners. Writing out std::pair for the first one fixes the element type for the
        // bare braces after it.
        for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
            EXPECT_EQ(at(x, y), 0u) << x << "," << y;
        // Every drawn pixel is yellow, and there is a fair amount of them.
        long drawn = 0;
        for (auto p : image.rgba)
        {
            if (p != 0)
            {
                EXPECT_EQ(p, yellow);
                ++drawn;
            }
        }
        EXPECT_GT(drawn, n * 2);
        // Both ends of the rectangle are included, so callers pass the last column and row, not
        // one past them.
        auto anyYellow = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (at(x, y) == yellow)
                        return true;
            return false;
        };
        // The regions scale with the image. For 32 pixels q is 8: the top is x 8 to 23, y 0 to 8;
        // the open left side is x 0 to 8, y 9 to 16, with the arrowhead from y 17 down; the centre
        // is the 4 by 4 square from 14 to 17.
        const int q = n / 4;
        EXPECT_TRUE(anyYellow(q, 0, n - 1 - q, q)) << "top of the circle";
        EXPECT_TRUE(anyYellow(n - 1 - q, q + 1, n - 1, n - 2 - q)) << "right side";
        EXPECT_TRUE(anyYellow(0, n / 2 + 1, q, n - 1)) << "arrowhead at the lower left";
        EXPECT_FALSE(anyYellow(0, q + 1, q, n / 2)) << "left side open";
        EXPECT_FALSE(anyYellow(n / 2 - 2, n / 2 - 2, n / 2 + 1, n / 2 + 1)) << "centre empty";
    }
}

TEST(CompiledResources, VersionBlockHoldsTheFixedInfoStringsAndTranslation)
{
    auto info = Program().LoadVersionInfo(VS_VERSION_INFO);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->fixed);
    const auto& f = *info->fixed;
    EXPECT_EQ(f.signature, 0xFEEF04BDu);
    // Each half packs two 16-bit numbers, the higher one first: 1 and 0 here, 0 and 1 in the next,
    // which gives the 1, 0, 0, 1 of the FileVersion string.
    EXPECT_EQ(f.fileVersionMS, 0x00010000u);
    EXPECT_EQ(f.fileVersionLS, 0x00000001u);
    EXPECT_EQ(f.productVersionMS, 0x00010000u);
    EXPECT_EQ(f.productVersionLS, 0x00000001u);
    EXPECT_EQ(f.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(f.fileFlags, 0u);
    EXPECT_EQ(f.fileOS, DWORD{VOS__WINDOWS32});
    EXPECT_EQ(f.fileType, DWORD{VFT_APP});
    EXPECT_EQ(f.fileSubtype, 0u);

    ASSERT_EQ(info->stringTables.size(), 1u);
    EXPECT_EQ(info->stringTables[0].key, "041104B0");
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"CompanyName", ""},
        {"FileDescription", "Pellin MFC ｱﾌﾟﾘｹｰｼｮﾝ"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Pellin"},
        {"LegalCopyright", "Copyright (C) 2026"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Pellin.EXE"},
        {"ProductName", "Pellin ｱﾌﾟﾘｹｰｼｮﾝ"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    // Compares order as well as content, and the empty values must be kept as entries.
    EXPECT_EQ(info->stringTables[0].strings, strings);
    ASSERT_NE(info->FindString("ProductName"), nullptr);
    EXPECT_EQ(*info->FindString("ProductName"), "Pellin ｱﾌﾟﾘｹｰｼｮﾝ");
    // A key that is not in the table gives a null pointer, so the result has to be checked before
    // it is dereferenced.
    EXPECT_EQ(info->FindString("Comments"), nullptr);
    // The same pair as the table key 041104B0, but with the halves swapped: the language 0x0411 is
    // in the low word and the code page 0x04B0 in the high one.
    EXPECT_EQ(info->translations, (std::vector<DWORD>{0x04B00411}));
}
} // namespace
