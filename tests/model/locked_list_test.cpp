/*
 * Checks how the pointer list orders, finds and deletes its elements. Items write their names to a
 * journal when they are destroyed, so tests can see what was deleted and in which order. Removing
 * an element deletes it, but destroying the list does not, so whoever owns a list must call
 * RemoveAll first. Bad indexes and null entries are tolerated without running a callback.
 */
#include "model/locked_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Records its deletion in a shared journal; the derived kind shows that deletion goes through
// the virtual destructor.
struct Item
{
    Item() = default;
    Item(std::vector<std::string>* pLog, std::string strName) : log(pLog), name(std::move(strName))
    {
    }
    // Default-made items have no journal and go unrecorded, which lets AddNew create them without
    // arguments.
    virtual ~Item()
    {
        if (log)
            log->push_back(name);
    }
    std::vector<std::string>* log = nullptr;
    std::string name;
};

struct DerivedItem : Item
{
    DerivedItem(std::vector<std::string>* pLog, std::string strName, bool* pDerivedGone)
        : Item(pLog, std::move(strName)), derivedGone(pDerivedGone)
    {
    }
    // Reports through a pointer, because the object is gone by the time the test looks.
    ~DerivedItem() override { *derivedGone = true; }
    bool* derivedGone;
};

class LockedListTest : public ::testing::Test
{
protected:
    // The list takes over the new items. They all keep a pointer to the fixture's journal, so it
    // has to outlive them.
    void Fill(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            list.Add(new Item(&log, n));
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> out;
        list.ForEach([&](Item* p) { out.push_back(p->name); });
        return out;
    }
    // Deletes what a test left behind, since the list would not. It runs before the fixture's
    // members are destroyed, while the journal can still be written to.
    void TearDown() override { list.RemoveAll(); }

    std::vector<std::string> log;
    CLockedList<Item> list;
};

} // namespace

TEST_F(LockedListTest, EmptyListHasNothingAtAnyIndex)
{
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(list.GetCount()), nullptr);
    // The callback fails the test if it runs at all; the return value tells the caller that no
    // element was there.
    EXPECT_FALSE(list.WithAt(0, [](Item*) { ADD_FAILURE(); }));
}

TEST_F(LockedListTest, AddAppendsAtTheTail)
{
    Fill({"a", "b", "c"});
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0)->name, "a");
    EXPECT_EQ(list.GetAt(2)->name, "c");
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LockedListTest, AddNewAppendsADefaultElementAndReturnsIt)
{
    Fill({"a"});
    // The returned pointer is the element in the list, not a copy. The list still owns it, so the
    // test must not delete it.
    Item* p = list.AddNew();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->name.empty());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1), p);
}

TEST_F(LockedListTest, RemoveAtDeletesAndClosesTheGap)
{
    Fill({"a", "b", "c"});
    list.RemoveAt(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->name, "b");
    EXPECT_EQ(list.GetAt(1)->name, "c");

    // After the first removal the indexes have moved down, so index 1 now means "c" and no longer
    // "b".
    list.RemoveAt(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
}

TEST_F(LockedListTest, RemoveAtOutOfRangeChangesNothing)
{
    Fill({"a", "b"});
    list.RemoveAt(-1);
    // With two elements, 2 is the first index past the end, the likeliest off-by-one value.
    list.RemoveAt(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(LockedListTest, RemoveAllDeletesNewestFirst)
{
    list.RemoveAll(); // empty: nothing happens
    EXPECT_EQ(list.GetCount(), 0);

    Fill({"a", "b", "c"});
    list.RemoveAll();
    // Deletion runs from the tail to the head, the reverse of the order of adding.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
}

// A null entry takes up an index and counts towards the size, so a null from GetAt can mean either
// an empty entry or a bad index. WithAt skips it, and removing it closes the gap as usual.
TEST_F(LockedListTest, NullElementsAreHeldButNeverUsed)
{
    list.Add(nullptr);
    Fill({"a"});
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_FALSE(list.WithAt(0, [](Item*) { ADD_FAILURE(); }));
    EXPECT_TRUE(list.WithAt(1, [](Item* p) { EXPECT_EQ(p->name, "a"); }));
    list.RemoveAt(0);
    EXPECT_EQ(list.GetAt(0)->name, "a");
}

TEST(LockedList, DeletesThroughTheVirtualDestructor)
{
    std::vector<std::string> log;
    bool derivedGone = false;
    {
        CLockedList<Item> list;
        // The list knows only the base type, so the derived destructor runs only because the base
        // destructor is virtual.
        list.Add(new DerivedItem(&log, "d", &derivedGone));
        list.RemoveAll();
    }
    EXPECT_TRUE(derivedGone);
    EXPECT_EQ(log, (std::vector<std::string>{"d"}));
}

// Deleting is left to an explicit RemoveAll. Code that lets a filled list go out of scope must
// hold the pointers elsewhere or they leak.
TEST(LockedList, DestroyingTheListDeletesNoElement)
{
    std::vector<std::string> log;
    Item* a = new Item(&log, "a");
    Item* b = new Item(&log, "b");
    {
        CLockedList<Item> list;
        list.Add(a);
        list.Add(b);
    }
    EXPECT_TRUE(log.empty());
    // Takes ownership so the items are freed at the end of the test. The journal was declared
    // earlier and is destroyed later, so their destructors can still write to it.
    std::unique_ptr<Item> ownA(a), ownB(b); // still alive: ASan would flag a use after free
    EXPECT_EQ(ownA->name, "a");
    EXPECT_EQ(ownB->name, "b");
}
