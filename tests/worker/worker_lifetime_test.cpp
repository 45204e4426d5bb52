// One thread per worker: a new Start or the worker's end while a thread is still inside a pause
// abandons that thread, joins it within milliseconds, and the old thread never again touches the
// board, the flags or the window.
#include "game_fixtures.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace
{
using steady = std::chrono::steady_clock;

// Joining an abandoned thread takes microseconds; the bound leaves room for slow sanitizer runs.
constexpr double kPromptSeconds = 0.25;

double SecondsSince(steady::time_point start)
{
    return std::chrono::duration<double>(steady::now() - start).count();
}

struct ParkCase
{
    const char* name;
    DWORD ms;              // the thread is held inside the sleep of this length...
    int occurrence;        // ...the n-th time it sleeps that long
    const char* lastEvent; // the last thing the old thread did
};

using test_support::PrintTo;

// Stages clear after two steps.
const ParkCase kParkCases[] = {
    {"InTheStagePause", 1000, 1, "sleep 1000"},
    {"InATick", 100, 1, "sleep 100"},
    {"InTheStageClearBanner", 1000, 2, "sleep 1000"},
};

// A game whose thread the virtual clock holds inside one chosen sleep, as a real thread would
// sit inside a long pause, until the thread is abandoned.
class ParkedGame
{
public:
    explicit ParkedGame(const ParkCase& c)
        : m_board(m_log, std::vector<StageScript>(20, {2, Outcome::Clear})),
          m_pWorker(std::make_unique<CRecordingGameWorker>(m_log)),
          m_recorder(m_log, m_window, m_board, *m_pWorker)
    {
        m_pWorker->SetOwner(&m_window);
        m_pWorker->SetBoard(&m_board);
        m_clock.SetSleepHook([this, c](DWORD ms, const AbandonToken* pToken) {
            m_log.Add("sleep " + std::to_string(ms));
            if (ms != c.ms || ++m_nSeen != c.occurrence)
                return;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_bParked = true;
            }
            m_cv.notify_all();
            ASSERT_NE(pToken, nullptr);
            EXPECT_TRUE(pToken->WaitFor(10000)) << "the parked thread was never abandoned";
        });
    }

    void StartAndPark()
    {
        m_board.m_bPlaying = TRUE;
        m_pWorker->Start();
        std::unique_lock<std::mutex> lock(m_mutex);
        ASSERT_TRUE(m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_bParked; }));
        m_nEventsAtPark = m_log.Size();
    }

    EventLog m_log;
    base::VirtualClock m_clock;
    base::ScopedClock m_scope{m_clock};
    CTestWindow m_window;
    CScriptedBoard m_board;
    std::unique_ptr<CRecordingGameWorker> m_pWorker;
    RepaintRecorder m_recorder;

    std::mutex m_mutex; // guards m_bParked
    std::condition_variable m_cv;
    bool m_bParked = false;
    int m_nSeen = 0; // the worker thread's only
    size_t m_nEventsAtPark = 0;
};

class Superseded : public ::testing::TestWithParam<ParkCase>
{
};
} // namespace

// The close box stops a game, the title is back, and Start is released again before the old
// thread reaches a check point.
TEST_P(Superseded, StartDuringAWindingDownThreadPlaysOneGameOnTheBoard)
{
    ParkedGame game(GetParam());
    game.StartAndPark();
    game.m_pWorker->RequestStop();
    game.m_board.m_bPlaying = FALSE;

    // Set before Start so that the new game's first repaints already show the game screen; a
    // late stop of the old thread would show as a title screen among them.
    game.m_board.m_bPlaying = TRUE;
    const auto start = steady::now();
    game.m_pWorker->Start();
    EXPECT_LT(SecondsSince(start), kPromptSeconds);
    ASSERT_TRUE(game.m_pWorker->WaitForRuns(2));

    const std::vector<std::string> events = game.m_log.Events();
    ASSERT_GT(events.size(), game.m_nEventsAtPark);
    // The abandoned thread did nothing after its sleep: the next event is the new game's.
    EXPECT_EQ(events[game.m_nEventsAtPark - 1], GetParam().lastEvent);
    EXPECT_EQ(events[game.m_nEventsAtPark].rfind("setup ", 0), 0u) << events[game.m_nEventsAtPark];
    // No late stop took the new game out of play: it is on the game screen until its own end.
    EXPECT_EQ(game.m_log.Count("stopped"), 0);
    for (size_t i = game.m_nEventsAtPark; i + 1 < events.size(); i++)
        EXPECT_EQ(events[i].find("title"), std::string::npos) << i << ": " << events[i];
    EXPECT_EQ(events.back().rfind("erase title", 0), 0u);
    EXPECT_EQ(game.m_board.m_nOverlaps, 0);
    EXPECT_EQ(game.m_board.m_bPlaying, FALSE);
}

TEST_P(Superseded, StartWhileTheThreadStillPlaysReplacesIt)
{
    ParkedGame game(GetParam());
    game.StartAndPark();

    const auto start = steady::now();
    game.m_pWorker->Start();
    EXPECT_LT(SecondsSince(start), kPromptSeconds);
    ASSERT_TRUE(game.m_pWorker->WaitForRuns(2));

    EXPECT_EQ(game.m_log.Events()[game.m_nEventsAtPark].rfind("setup ", 0), 0u);
    EXPECT_EQ(game.m_log.Count("stopped"), 0);
    EXPECT_EQ(game.m_board.m_nOverlaps, 0);
}

TEST_P(Superseded, DestroyingTheWorkerEndsItsThreadAtOnce)
{
    ParkedGame game(GetParam());
    game.StartAndPark();

    const auto start = steady::now();
    game.m_pWorker.reset();
    EXPECT_LT(SecondsSince(start), kPromptSeconds);

    // The thread has ended: nothing more happens on the board or the window, now or later.
    const size_t after = game.m_log.Size();
    EXPECT_EQ(after, game.m_nEventsAtPark);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(game.m_log.Size(), after);
    EXPECT_EQ(game.m_log.Count("stopped"), 0);
}

INSTANTIATE_TEST_SUITE_P(WhileParked, Superseded, ::testing::ValuesIn(kParkCases),
                         test_support::ByName());

namespace
{
struct HoldCase
{
    const char* name;
    std::vector<StageScript> script;
    std::string event; // the thread is held inside the call that logs this event...
    int occurrence;    // ...for this time
};

const std::vector<StageScript> kTwoSteps(20, {2, Outcome::Clear});
const std::vector<StageScript> kLoseAtOnce(20, {1, Outcome::Lose});

// Places where a running thread is between pauses: inside a step or a setup of the board, or
// inside a repaint request. The first stage pause has passed in each.
// On Windows a repaint is seen where the thread next enters the fixtures, after its request:
// the one after a step at the board's IsOver, still inside the step's round.
const HoldCase kHoldCases[] = {
    {"InsideAStep", kTwoSteps, "step 1.1", 1},
    {"InsideTheRepaintAfterAStep", kTwoSteps, "paint game [Stage1/5] []", 2},
    {"InsideTheSetupOfTheNextStage", kTwoSteps, "setup 2", 1},
    {"InsideTheStepThatClearsTheGame", kTwoSteps, "step 5.2", 1},
// The repaint that removes a banner is seen there only inside the next stage's Setup, and the
// one that removes the last banner is painted as one with the title: a thread held there holds
// somewhere else.
#ifndef _WIN32
    {"InsideTheRepaintThatRemovesABanner", kTwoSteps, "erase game [Stage1/5] []", 1},
    {"InsideTheRepaintThatRemovesGameClear", kTwoSteps, "erase game [Stage5/5] []", 1},
    {"InsideTheRepaintThatRemovesGameOver", kLoseAtOnce, "erase game [Stage1/5] []", 1},
#endif
};

// Marks the thread that is held, so that anything it logs later is known as its own.
thread_local bool t_bHeldThread = false;

// The in-game flag and the caption when the next game's thread logged its first event.
struct FirstSight
{
    bool seen = false;
    BOOL playing = FALSE;
    std::string caption;
};

// A game whose thread is held inside the call that logs a chosen event until the thread is
// abandoned. Holding it there, not in a sleep, shows what the thread does when it gets going
// again without a pause to leave through.
class HeldGame
{
public:
    explicit HeldGame(const HoldCase& c)
        : m_board(m_log, c.script), m_pWorker(std::make_unique<CRecordingGameWorker>(m_log)),
          m_recorder(m_log, m_window, m_board, *m_pWorker)
    {
        m_pWorker->SetOwner(&m_window);
        m_pWorker->SetBoard(&m_board);
        m_clock.SetSleepHook([this](DWORD ms, const AbandonToken* pToken) {
            m_log.Add("sleep " + std::to_string(ms));
            m_pToken = pToken; // the worker's token, the same for each of its threads
        });
        m_log.SetListener([this, c](const std::string& e) {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (t_bHeldThread)
            {
                // A pause cut short at once is how an abandoned thread leaves; it shows nothing.
                if (e.rfind("sleep ", 0) != 0)
                    m_lateEvents.push_back(e);
                return;
            }
            if (m_bHeld)
            {
                if (!m_first.seen)
                    m_first = {true, m_board.m_bPlaying.load(), m_board.GetCaption().str()};
                return;
            }
            if (e != c.event || ++m_nSeen != c.occurrence)
                return;
            m_bHeld = true;
            t_bHeldThread = true;
            m_nEventsAtHold = m_log.Size();
            m_captionAtHold = m_board.GetCaption().str();
            m_cv.notify_all();
            lock.unlock();
            const AbandonToken* pToken = m_pToken.load();
            ASSERT_NE(pToken, nullptr);
            EXPECT_TRUE(pToken->WaitFor(10000)) << "the held thread was never abandoned";
        });
    }

    void StartAndHold()
    {
        m_board.m_bPlaying = TRUE;
        m_pWorker->Start();
        std::unique_lock<std::mutex> lock(m_mutex);
        ASSERT_TRUE(m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_bHeld; }));
    }

    EventLog m_log;
    base::VirtualClock m_clock;
    base::ScopedClock m_scope{m_clock};
    CTestWindow m_window;
    CScriptedBoard m_board;
    std::unique_ptr<CRecordingGameWorker> m_pWorker;
    RepaintRecorder m_recorder;

    std::mutex m_mutex; // guards the members below while the threads run
    std::condition_variable m_cv;
    std::atomic<const AbandonToken*> m_pToken{nullptr};
    bool m_bHeld = false;
    int m_nSeen = 0;
    size_t m_nEventsAtHold = 0;
    std::string m_captionAtHold;
    std::vector<std::string> m_lateEvents; // what the held thread did after it was let go
    FirstSight m_first;
};

class AbandonedWhileRunning : public ::testing::TestWithParam<HoldCase>
{
};
} // namespace

// A new game started while the old thread is busy: the old thread repaints nothing more,
// changes neither the board, the caption nor the in-game flag, and the new game plays in full.
TEST_P(AbandonedWhileRunning, StartLeavesNoLateRepaintAndNoEndOfTheNextGame)
{
    HeldGame game(GetParam());
    game.StartAndHold();
    game.m_board.m_bPlaying = TRUE;
    game.m_pWorker->Start();
    ASSERT_TRUE(game.m_pWorker->WaitForRuns(2));

    const std::vector<std::string> events = game.m_log.Events();
    ASSERT_GT(events.size(), game.m_nEventsAtHold);
    EXPECT_EQ(events[game.m_nEventsAtHold - 1], GetParam().event);
    EXPECT_EQ(game.m_lateEvents, std::vector<std::string>{}) << "the old thread went on";
    ASSERT_TRUE(game.m_first.seen);
    EXPECT_EQ(game.m_first.playing, TRUE) << "the old thread took the next game out of play";
    EXPECT_EQ(game.m_first.caption, game.m_captionAtHold) << "the old thread set a caption";
    for (size_t i = game.m_nEventsAtHold; i + 1 < events.size(); i++)
        EXPECT_TRUE(events[i].find("title") == std::string::npos)
            << "the next game showed the title screen: " << events[i];
    EXPECT_EQ(events.back().rfind("erase title", 0), 0u) << events.back();
    EXPECT_EQ(game.m_log.Count("stopped"), 0);
    EXPECT_EQ(game.m_board.m_nOverlaps, 0);
}

TEST_P(AbandonedWhileRunning, DestroyingTheWorkerLeavesNothingMoreDone)
{
    HeldGame game(GetParam());
    game.StartAndHold();
    game.m_pWorker.reset();

    EXPECT_EQ(game.m_lateEvents, std::vector<std::string>{}) << "the old thread went on";
    EXPECT_EQ(game.m_board.m_bPlaying, TRUE);
    EXPECT_EQ(game.m_board.GetCaption().str(), game.m_captionAtHold);
}

INSTANTIATE_TEST_SUITE_P(Held, AbandonedWhileRunning, ::testing::ValuesIn(kHoldCases),
                         test_support::ByName());

TEST(WorkerLifetime, RealTimeRestartsAndDestructionNeverWaitForAPause)
{
    EventLog log;
    CTestWindow window;
    CScriptedBoard board(log, std::vector<StageScript>(100, {1000, Outcome::Clear}));
    auto pWorker = std::make_unique<CRecordingGameWorker>(log);
    pWorker->SetOwner(&window);
    pWorker->SetBoard(&board);

    double slowest = 0;
    for (int i = 0; i < 10; i++)
    {
        board.m_bPlaying = TRUE;
        const auto start = steady::now();
        pWorker->Start();
        slowest = std::max(slowest, SecondsSince(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 3 * 5));
        pWorker->RequestStop();
        board.m_bPlaying = FALSE;
    }
    const auto start = steady::now();
    pWorker.reset();
    slowest = std::max(slowest, SecondsSince(start));

    EXPECT_LT(slowest, kPromptSeconds);
    EXPECT_EQ(board.m_nOverlaps, 0);
    EXPECT_EQ(log.Count("stopped"), 0); // no thread got as far as a check point
}
