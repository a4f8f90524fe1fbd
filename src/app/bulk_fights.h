#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/command_line.h"

// What one seeded bot fight came to.
struct FightOutcome {
    std::uint64_t seed = 0;
    enum class Kind { Ended, NoEnd, NotPlayed } kind = Kind::NotPlayed;
    bool won = false;
    double seconds = 0;  // of fight (to its end, or all that was played)
    float health = 0;
    int score = 0;
};

// "seed 7: won after 61.2 s, health 40.0, score 5200"; "seed 7: no end after
// 300.0 s"; "seed 7: not played".
std::string describeOutcome(const FightOutcome& outcome);

// --seeds A-B: one bot fight per seed, each in a world of its own, `--jobs`
// worlds at once on as many threads. Each fight ends at its first match's end
// or at --seconds / --frames. Prints one line per fight to `out`, in seed
// order whatever the number of jobs. 0 when every fight was played; 1 when
// one did not start (its error goes to stderr, each message once).
int runBulkFights(const CommandLine& options, std::FILE* out);
