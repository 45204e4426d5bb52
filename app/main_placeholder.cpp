#include <cstdio>

// Stands in for the game until the window layer arrives.
int main()
{
    std::fprintf(stderr, "pellin: the game window is not built yet\n");
    return 1;
}
