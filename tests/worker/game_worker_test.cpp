// A whole game on the worker thread, in virtual time, against a board whose outcomes the test
// scripts: captions, banners, pauses, repaints, and where stop requests are acted on.
#include "game_fixtures.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace
{
// Everything a game needs: the owner window, the board, the worker, and logs of the repaints
// and sleeps, all in virtual time.
struct Game
{
    explicit Game(std::vector<StageScript> script)
        : board(log, std::move(script)), worker(log), recorder(log, window, board, worker)
    {
        LogSleeps(clock, log);
        worker.SetOwner(&window);
        worker.SetBoard(&board);
    }

    // Starts a game as the dialog does and waits for its thread's Run to end.
    void Play(int nRun = 1)
    {
        board.m_bPlaying = TRUE;
        worker.Start();
        ASSERT_TRUE(worker.WaitForRuns(nRun));
    }

    EventLog log;
    base::VirtualClock clock;
    base::ScopedClock scope{clock};
    CTestWindow window;
    CScriptedBoard board;
    CRecordingGameWorker worker;
    RepaintRecorder recorder;
};

std::vector<StageScript> Stages(int n, StageScript each)
{
    return std::vector<StageScript>(n, each);
}

std::string Caption(int s)
{
    return "[Stage" + std::to_string(s) + "/5]";
}

// The events of a stage that starts and is played for `steps` steps, up to the last step's
// repaint.
void AppendPlayedStage(std::vector<std::string>& out, int s, int steps)
{
    const std::string c = Caption(s);
    out.push_back("setup " + std::to_string(s));
    out.push_back("paint game " + c + " []");
    out.push_back("sleep 1000");
    for (int n = 1; n <= steps; n++)
    {
        if (n > 1)
            out.push_back("sleep 100");
        out.push_back("step " + std::to_string(s) + "." + std::to_string(n));
        out.push_back("paint game " + c + " []");
    }
}

void AppendBanner(std::vector<std::string>& out, int s, const std::string& banner)
{
    out.push_back("erase game " + Caption(s) + " [" + banner + "]");
    out.push_back("sleep 1000");
    out.push_back("erase game " + Caption(s) + " []");
}

// The last repaint, which brings the title back after the banner of stage s. The worker asks
// for it right after the banner's removal, with nothing between; the system's InvalidateRect
// only adds to the pending update, so on Windows the window paints the two as one, the title.
void AppendTitle(std::vector<std::string>& out, int s)
{
    const std::string title = "erase title " + Caption(s) + " []";
#ifdef _WIN32
    ASSERT_EQ(out.back(), "erase game " + Caption(s) + " []");
    out.back() = title;
#else
    out.push_back(title);
#endif
}
} // namespace

TEST(GameWorker, GameWithEveryStageClearedShowsFiveCaptionsAndItsBannersThenTheTitle)
{
    Game game(Stages(5, {2, Outcome::Clear}));
    game.Play();

    std::vector<std::string> expected;
    for (int s = 1; s <= 5; s++)
    {
        AppendPlayedStage(expected, s, 2);
        AppendBanner(expected, s, s < 5 ? "Stage Clear!!" : "Game Clear!!");
    }
    AppendTitle(expected, 5);

    EXPECT_EQ(game.log.Events(), expected);
    EXPECT_EQ(game.board.m_bPlaying, FALSE);
    EXPECT_EQ(game.worker.GetMessageText(), "");
    EXPECT_EQ(game.board.GetCaption(), "Stage5/5");
    // Five stage pauses, five banners and one tick per stage.
    EXPECT_EQ(game.clock.GetNow(), 10500u);
}

TEST(GameWorker, GameLostInStageTwoShowsGameOverThenTheTitleAndSetsUpNoFurtherStage)
{
    Game game({{2, Outcome::Clear},
               {3, Outcome::Lose},
               {1, Outcome::Clear},
               {1, Outcome::Clear},
               {1, Outcome::Clear}});
    game.Play();

    std::vector<std::string> expected;
    AppendPlayedStage(expected, 1, 2);
    AppendBanner(expected, 1, "Stage Clear!!");
    AppendPlayedStage(expected, 2, 3);
    AppendBanner(expected, 2, "Game Over!!");
    AppendTitle(expected, 2);

    EXPECT_EQ(game.log.Events(), expected);
    EXPECT_EQ(game.log.Count("setup 3"), 0);
    EXPECT_EQ(game.board.m_bPlaying, FALSE);
}

TEST(GameWorker, StepThatBothLosesAndClearsLoses)
{
    Game game(Stages(5, {1, Outcome::Both}));
    game.Play();

    std::vector<std::string> expected;
    AppendPlayedStage(expected, 1, 1);
    AppendBanner(expected, 1, "Game Over!!");
    AppendTitle(expected, 1);
    EXPECT_EQ(game.log.Events(), expected);
}

TEST(GameWorker, StageWithNothingToClearEndsAfterItsFirstStep)
{
    // A board cleared from the start is still stepped once before the stage ends.
    Game game(Stages(5, {0, Outcome::Clear}));
    game.Play();
    EXPECT_EQ(game.log.Count("step 1.1"), 1);
    EXPECT_EQ(game.log.Count("sleep 100"), 0);
    EXPECT_EQ(game.log.Count("erase game [Stage5/5] [Game Clear!!]"), 1);
}

namespace
{
struct StopCase
{
    const char* name;
    std::vector<StageScript> script;
    std::string trigger; // the stop is requested when this event is logged...
    int occurrence;      // ...for this time
    int stopStage;       // where the stop is acted on: after the first step of this stage
    int stopSteps;       // and this many steps into it; stage 0: never acted on
};

using test_support::PrintTo;

const std::vector<StageScript> kThreeSteps = Stages(5, {3, Outcome::Clear});
const std::vector<StageScript> kLoseFirst = Stages(5, {2, Outcome::Lose});

// Stages clear after three steps: the 1000 ms sleeps alternate stage start pause and banner.
const StopCase kStopCases[] = {
    {"BeforeTheFirstCheckPoint", kThreeSteps, "setup 1", 1, 1, 1},
    {"DuringTheFirstStagePause", kThreeSteps, "sleep 1000", 1, 1, 1},
    {"DuringALaterStagePause", kThreeSteps, "sleep 1000", 3, 2, 1},
    {"DuringPlay", kThreeSteps, "step 2.1", 1, 2, 1},
    {"DuringATick", kThreeSteps, "sleep 100", 4, 2, 2},
    {"DuringStageClear", kThreeSteps, "erase game [Stage1/5] [Stage Clear!!]", 1, 2, 1},
    {"DuringTheStepThatClearsAStage", kThreeSteps, "step 1.3", 1, 2, 1},
    {"DuringTheStepThatClearsTheGame", kThreeSteps, "step 5.3", 1, 0, 0},
    {"DuringGameClear", kThreeSteps, "erase game [Stage5/5] [Game Clear!!]", 1, 0, 0},
    {"DuringTheStepThatLoses", kLoseFirst, "step 1.2", 1, 0, 0},
    {"DuringGameOver", kLoseFirst, "erase game [Stage1/5] [Game Over!!]", 1, 0, 0},
};

class StopRequest : public ::testing::TestWithParam<StopCase>
{
};
} // namespace

TEST_P(StopRequest, IsActedOnAtTheNextCheckPointOrNever)
{
    const StopCase& c = GetParam();
    Game game(c.script);
    int seen = 0;
    game.log.SetListener([&](const std::string& e) {
        if (e == c.trigger && ++seen == c.occurrence)
            game.worker.RequestStop();
    });
    game.Play();
    const std::vector<std::string> events = game.log.Events();
    ASSERT_GE(events.size(), 3u);

    if (c.stopStage == 0)
    {
        // Run ends through its last repaint and the request waits for the next Start.
        EXPECT_EQ(game.log.Count("stopped"), 0);
        EXPECT_EQ(events.back().rfind("erase title", 0), 0u) << events.back();
        EXPECT_EQ(game.worker.m_bStopRequested, TRUE);
    }
    else
    {
        const std::string stage = std::to_string(c.stopStage);
        const std::string lastStep = "step " + stage + "." + std::to_string(c.stopSteps);
        // The check point after the step's tick: the board goes out of play, the whole window
        // is repainted without erase, and nothing follows.
        const std::vector<std::string> tail(events.end() - 5, events.end());
        EXPECT_EQ(tail, (std::vector<std::string>{
                            lastStep, "paint game [Stage" + stage + "/5] []", "sleep 100",
                            "paint title [Stage" + stage + "/5] []", "stopped"}));
        EXPECT_EQ(game.log.Count("stopped"), 1);
        EXPECT_EQ(game.log.Count("setup " + std::to_string(c.stopStage + 1)), 0);
        EXPECT_EQ(game.worker.m_bStopRequested, FALSE);
        EXPECT_EQ(game.worker.GetMessageText(), "");
    }
    EXPECT_EQ(game.board.m_bPlaying, FALSE);
}

INSTANTIATE_TEST_SUITE_P(InEachPhase, StopRequest, ::testing::ValuesIn(kStopCases),
                         test_support::ByName());

TEST(GameWorker, StopRequestedWhileNoThreadRunsIsForgottenByStart)
{
    Game game(Stages(5, {1, Outcome::Clear}));
    game.worker.RequestStop();
    game.Play();
    EXPECT_EQ(game.log.Count("stopped"), 0);
    EXPECT_EQ(game.log.Count("setup 5"), 1);
    EXPECT_EQ(game.worker.m_bStopRequested, FALSE);
}

TEST(GameWorker, SecondGameStartsAfterTheFirstEndsAndPlaysInFull)
{
    Game game(Stages(10, {1, Outcome::Clear}));
    game.Play(1);
    game.Play(2);
    EXPECT_EQ(game.log.Count("erase title [Stage5/5] []"), 2);
    EXPECT_EQ(game.log.Count("setup 10"), 1);
    EXPECT_EQ(game.board.m_nOverlaps, 0);
}

TEST(GameWorker, StagePauseTakesAboutASecondOfRealTime)
{
    using clock = std::chrono::steady_clock;
    EventLog log;
    CTestWindow window;
    CScriptedBoard board(log, Stages(5, {1000, Outcome::Clear}));
    auto pWorker = std::make_unique<CRecordingGameWorker>(log);
    pWorker->SetOwner(&window);
    pWorker->SetBoard(&board);

    std::mutex mutex;
    std::condition_variable cv;
    clock::time_point setup{}, step{};
    log.SetListener([&](const std::string& e) {
        std::lock_guard<std::mutex> lock(mutex);
        if (e == "setup 1")
            setup = clock::now();
        if (e == "step 1.1")
        {
            step = clock::now();
            cv.notify_all();
        }
    });
    board.m_bPlaying = TRUE;
    pWorker->Start();
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10),
                                [&] { return step != clock::time_point{}; }));
    }
    const double pause = std::chrono::duration<double>(step - setup).count();
    EXPECT_GE(pause, 0.95);
    EXPECT_LT(pause, 3.0);

    // Mid-play in real time, destroying the worker does not wait for its pacing.
    const auto start = clock::now();
    pWorker.reset();
    EXPECT_LT(std::chrono::duration<double>(clock::now() - start).count(), 0.5);
}
