/*
 * Runs the locked list and the board from two threads at once and looks for elements seen while
 * half built or already deleted. In both tests the main thread changes the data while a second
 * thread reads or turns it until an atomic flag is set. The checks inside the callbacks rely on
 * the lock being held for as long as a callback uses its element.
 */
#include "model/board.h"
#include "model/locked_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// An element whose whole state is checked by the reader: a deleted or half-built one shows.
struct Cell
{
    Cell() = default;
    explicit Cell(int v) : value(v), check(~v) {}
    // Breaks the rule that check is the complement of value, so a reader that reaches a deleted
    // cell can notice it.
    virtual ~Cell() { check = value; }
    int value = 0;
    int check = ~0;
};

} // namespace

TEST(LockedListConcurrency, ReaderUsesElementsWhileAnotherThreadDeletesThem)
{
    CLockedList<Cell> list;
    std::atomic<bool> done{false};
    std::atomic<long> seen{0};

    std::thread reader([&] {
        while (!done.load())
        {
            // The count may be out of date as soon as it is returned. WithAt must therefore check
            // the index again under the lock and skip the callback when the element has gone.
            int n = list.GetCount();
            EXPECT_GE(n, 0);
            for (int i = 0; i < n; ++i)
                list.WithAt(i, [&](Cell* c) { EXPECT_EQ(c->check, ~c->value); });
            list.ForEach([&](Cell* c) {
                EXPECT_EQ(c->check, ~c->value);
                seen.fetch_add(1, std::memory_order_relaxed);
            });
        }
    });

    for (int round = 0; round < 4000; ++round)
    {
        for (int k = 0; k < 5; ++k)
            list.Add(new Cell(round * 10 + k));
        list.AddNew();
        // Six elements were just added, so an index from 0 to 5 exists in every round. Removing at
        // varying places shifts the elements behind it while the reader is walking the list.
        list.RemoveAt(round % 6);
        list.RemoveAt(0);
        if (round % 3 == 0)
            list.RemoveAll();
    }
    done = true;
    reader.join();
    // The list does not delete its elements on destruction, so the remaining ones are removed
    // here, after the reader has stopped.
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

// The wheel turns the targets on one thread while the worker sets up and steps stages.
TEST(BoardConcurrency, RotateWhileStagesAreSetUpAndStepped)
{
    CTargetBoard board;
    board.SetViewRect(RECT{11, 11, 402, 396});
    std::atomic<bool> done{false};

    std::thread wheel([&] {
        BOOL bClockwise = TRUE;
        while (!done.load())
        {
            board.Rotate(bClockwise);
            bClockwise = !bClockwise;
            // A reader the way drawing reads: under the board's lock.
            CSingleLock lock(&board.GetBoardLock(), TRUE);
            // A width of 50 at every look means that a target is never visible before its size is
            // set. Likewise, a ring must have grown to 15 before the lock is released.
            board.m_targets.ForEach([](CTarget* t) { EXPECT_EQ(t->GetWidth(), 50); });
            board.m_ripples.ForEach([](CRipple* r) { EXPECT_GE(r->GetWidth(), 15); });
            (void)board.m_ball.GetCenter();
        }
    });

    int nStages = 0;
    for (int tick = 0; tick < 3000; ++tick)
    {
        // Ticks 0, 40, 80 and so on up to 2960 give 3000 / 40 = 75 setups, the minimum checked at
        // the end. Cleared or lost stages add more.
        if (tick % 40 == 0)
        {
            board.Setup();
            ++nStages;
        }
        board.Step();
        if (board.IsOver() || board.IsCleared())
        {
            board.Setup();
            ++nStages;
        }
        // Flips between 0 and 1 while the other thread is turning targets, so Rotate runs with the
        // flag in both states.
        board.m_bPlaying = tick % 2;
    }
    done = true;
    wheel.join();
    EXPECT_GE(nStages, 75);
    EXPECT_LE(board.m_targets.GetCount(), 5);
}
