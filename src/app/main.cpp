#include <cstdio>

#include "engine/core/world.h"

int main(int argc, char** argv) {
    engine::World world;
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
    std::printf("bossbrawl: %llu frames\n", static_cast<unsigned long long>(world.time().frameCount()));
    return 0;
}
