// The program's resource script compiled by LLVM's resource compiler, as a native Windows build
// compiles it, against the GNU compiler's image that the program embeds: the same resources,
// and the same dialog templates field by field.
#include "platform/res/resource_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Gives names a readable form for failure messages: ordinal 100 becomes #100, while a string name
// is put in quotes, so the two kinds cannot be confused.
std::string Describe(const res::NameOrId& n)
{
    return n.isId ? "#" + std::to_string(n.id) : "\"" + n.name + "\"";
}

// An ordinal and a string never match, even where the string spells the ordinal's digits. Only the
// field that isId selects is compared, so whatever the unused one holds has no effect.
bool Same(const res::NameOrId& a, const res::NameOrId& b)
{
    return a.isId == b.isId && (a.isId ? a.id == b.id : a.name == b.name);
}

// A parse failure is recorded with its error but does not stop the test: the caller gets a
// default-constructed module instead, as ASSERT cannot be used in a function that returns a value.
res::ResourceModule Load(std::span<const std::uint8_t> image, const char* what)
{
    std::string error;
    auto module = res::ResourceModule::Parse(image, &error);
    EXPECT_TRUE(module.has_value()) << what << ": " << error;
    return module.value_or(res::ResourceModule{});
}

const res::ResourceModule& Gnu()
{
    static const res::ResourceModule module = Load(res::EmbeddedResourceImage(), "windres");
    return module;
}

// Read and parsed on the first call, then shared by both tests. A file that cannot be opened is
// reported by its path, and Load then gets an empty byte list.
const res::ResourceModule& Llvm()
{
    static const res::ResourceModule module = [] {
        std::ifstream in(PELLIN_LLVM_RC_IMAGE, std::ios::binary);
        EXPECT_TRUE(in) << PELLIN_LLVM_RC_IMAGE;
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return Load(bytes, "llvm-rc");
    }();
    return module;
}

// A macro, so that a failure points at the line of the field compared. Its arguments are used
// twice, so they must have no side effects.
#define EXPECT_SAME_NAME(a, b) EXPECT_PRED2(Same, a, b) << Describe(a) << " / " << Describe(b)

void ExpectSameTemplate(const res::DialogTemplate& gnu, const res::DialogTemplate& llvm)
{
    EXPECT_EQ(gnu.extended, llvm.extended);
    EXPECT_EQ(gnu.helpId, llvm.helpId);
    EXPECT_EQ(gnu.style, llvm.style) << std::hex << gnu.style << " / " << llvm.style;
    EXPECT_EQ(gnu.exStyle, llvm.exStyle);
    EXPECT_EQ(gnu.x, llvm.x);
    EXPECT_EQ(gnu.y, llvm.y);
    EXPECT_EQ(gnu.cx, llvm.cx);
    EXPECT_EQ(gnu.cy, llvm.cy);
    EXPECT_SAME_NAME(gnu.menu, llvm.menu);
    EXPECT_SAME_NAME(gnu.windowClass, llvm.windowClass);
    EXPECT_EQ(gnu.caption, llvm.caption);
    EXPECT_EQ(gnu.pointSize, llvm.pointSize);
    EXPECT_EQ(gnu.weight, llvm.weight);
    EXPECT_EQ(gnu.italic, llvm.italic);
    EXPECT_EQ(gnu.charset, llvm.charset);
    EXPECT_EQ(gnu.typeface, llvm.typeface);
    // The loop below indexes both lists by the GNU count, so unequal counts must return here. The
    // calling test still goes on to its next dialog.
    ASSERT_EQ(gnu.items.size(), llvm.items.size());
    for (std::size_t i = 0; i < gnu.items.size(); ++i)
    {
        const auto& a = gnu.items[i];
        const auto& b = llvm.items[i];
        SCOPED_TRACE("item " + std::to_string(i) + " " + Describe(a.title));
        EXPECT_EQ(a.style, b.style) << std::hex << a.style << " / " << b.style;
        EXPECT_EQ(a.exStyle, b.exStyle);
        EXPECT_EQ(a.helpId, b.helpId);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.cx, b.cx);
        EXPECT_EQ(a.cy, b.cy);
        EXPECT_EQ(a.id, b.id);
        EXPECT_SAME_NAME(a.windowClass, b.windowClass);
        EXPECT_SAME_NAME(a.title, b.title);
        EXPECT_EQ(a.creationData, b.creationData);
    }
}

TEST(ResourceCompilers, GiveTheSameDialogTemplates)
{
    int dialogs = 0;
    for (const auto& e : Gnu().Entries())
    {
        if (!e.type.isId || e.type.id != res::kRtDialog)
            continue;
        ++dialogs;
        SCOPED_TRACE("dialog " + Describe(e.name));
        ASSERT_TRUE(e.name.isId);
        auto gnu = Gnu().LoadDialog(e.name.id, e.language);
        auto llvm = Llvm().LoadDialog(e.name.id, e.language);
        ASSERT_TRUE(gnu);
        ASSERT_TRUE(llvm);
        ExpectSameTemplate(*gnu, *llvm);
    }
    // Without this count, a GNU image with no dialogs would pass with nothing compared.
    EXPECT_EQ(dialogs, 2);
}

// The strings, icons and version block come out byte for byte the same; the entries may come in
// another order, and with other memory flags, which a 32-bit executable does not keep.
TEST(ResourceCompilers, GiveTheSameResources)
{
    // The loop only looks up GNU entries in the LLVM image, so an extra LLVM entry shows up in
    // this count alone.
    ASSERT_EQ(Gnu().Entries().size(), Llvm().Entries().size());
    for (const auto& e : Gnu().Entries())
    {
        SCOPED_TRACE("type " + Describe(e.type) + " name " + Describe(e.name));
        const auto* other = Llvm().Find(e.type, e.name, e.language);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->language, e.language);
        // Dialogs need only be present here, since the test above compares their parsed fields.
        if (!e.type.isId || e.type.id != res::kRtDialog)
        {
            EXPECT_EQ(other->data, e.data);
        }
    }
}
} // namespace
