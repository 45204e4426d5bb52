#include "platform/base/crt_rand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
std::vector<int> Draw(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(CrtRand());
    return v;
}
} // namespace

TEST(CrtRand, FollowsTheClassicGeneratorFromSeedOne)
{
    std::vector<int> drawn;
    std::thread t([&] { drawn = Draw(5); });
    t.join();
    // The first values of the classic runtime generator in its default state.
    EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(CrtRand, SeedIsPerThreadAndNewThreadsStartFromTheDefault)
{
    CrtSrand(0);
    const std::vector<int> seeded = Draw(3);
    std::vector<int> fresh;
    std::thread t([&] { fresh = Draw(3); });
    t.join();
    EXPECT_EQ(fresh, (std::vector<int>{41, 18467, 6334}));
    EXPECT_NE(seeded, fresh);

    CrtSrand(0);
    EXPECT_EQ(Draw(3), seeded);
}

#ifdef _WIN32
// On Windows the generator is the runtime library's own: seeding either name seeds the other.
TEST(CrtRand, IsTheRuntimeLibrarysRand)
{
    std::srand(2024);
    const std::vector<int> runtime = Draw(3);
    CrtSrand(2024);
    std::vector<int> seededHere;
    for (int i = 0; i < 3; ++i)
        seededHere.push_back(std::rand());
    EXPECT_EQ(seededHere, runtime);
}
#endif
