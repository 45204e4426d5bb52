/*
 * Checks tree::FindIncludeCycles on small trees written to disk, then runs it on the project's own
 * folders. A SmallTree case writes its files first and then searches them from the same root,
 * comparing the exact sorted result. The last test needs no fixture: it takes its folders from a
 * build definition and prints each cycle found as a line of the failure.
 */
#include "tests/tree/include_graph.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

using Cycles = std::vector<std::vector<std::string>>;

// A small tree of files, each with the includes it lists, in a fresh folder.
class SmallTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep cases that run side by side apart; the removal
        // clears what an earlier process of the same id may have left.
        m_root = fs::temp_directory_path() /
                 (std::string("pellin-tree-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Each include is written as a whole line, so a case chooses its own spacing. The stream
    // closes on return, so the text is on disk before Find reads it.
    void File(const std::string& path, const std::vector<std::string>& includes)
    {
        fs::create_directories((m_root / path).parent_path());
        std::ofstream out(m_root / path);
        for (const std::string& include : includes)
            out << include << "\n";
    }
    Cycles Find(const std::vector<std::string>& folders)
    {
        return tree::FindIncludeCycles(m_root, folders);
    }

    fs::path m_root;
};

TEST_F(SmallTree, IncludesThatRunOneWayMakeNoCycle)
{
    File("a/top.h", {"#include \"a/mid.h\"", "#include <vector>"});
    // top.cpp and top.h are both a/top, so the first include is no edge. What remains is a/top to
    // a/mid to b/low.
    File("a/top.cpp", {"#include \"a/top.h\"", "#include \"a/mid.h\""});
    File("a/mid.h", {"#include \"b/low.h\""});
    File("b/low.h", {});
    File("b/low.cpp", {"#include \"b/low.h\""});
    EXPECT_EQ(Find({"a", "b"}), Cycles{});
}

TEST_F(SmallTree, AHeaderAndItsSourceAreOneNode)
{
    // Neither file includes itself, but sprite.cpp needs board.h, which needs sprite.h.
    File("m/board.h", {"#include \"m/sprite.h\""});
    File("m/sprite.h", {});
    File("m/sprite.cpp", {"#include \"m/sprite.h\"", "  #  include \"m/board.h\""});
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(Find({"m"}), (Cycles{{"m/board", "m/sprite"}}));
}

TEST_F(SmallTree, ACycleAcrossFoldersIsFoundAndOneOutsideThemIsNot)
{
    File("a/x.h", {"#include \"b/y.h\""});
    File("b/y.h", {"#include \"a/x.h\""});
    File("c/p.h", {"#include \"c/q.h\""});
    File("c/q.h", {"#include \"c/p.h\""});
    // a/z leads to c/p but nothing leads back, so it joins no cycle even when c is searched;
    // missing.h names no file and adds no edge.
    File("a/z.h", {"#include \"c/p.h\"", "#include \"a/missing.h\""});
    EXPECT_EQ(Find({"a", "b"}), (Cycles{{"a/x", "b/y"}}));
    EXPECT_EQ(Find({"a", "b", "c"}), (Cycles{{"a/x", "b/y"}, {"c/p", "c/q"}}));
}

// The tree's own folders: each floor stands on the ones below it without reaching back up.
TEST(Tree, HasNoIncludeCycleInTheCheckedFolders)
{
    std::vector<std::string> folders;
    std::istringstream list(PELLIN_TREE_ACYCLIC_FOLDERS);
    for (std::string folder; list >> folder;)
        folders.push_back(folder);
    // With no folders the search would find nothing and the test would pass unchecked.
    ASSERT_FALSE(folders.empty());

    std::ostringstream found;
    for (const auto& cycle : tree::FindIncludeCycles(PELLIN_SOURCE_DIR, folders))
    {
        found << "\n ";
        for (const std::string& node : cycle)
            found << " " << node;
    }
    EXPECT_EQ(found.str(), "") << "files that include each other round a cycle:" << found.str();
}

} // namespace
