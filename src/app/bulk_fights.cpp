/*
 * Plays a range of seeded bot fights on several threads and prints one result line for each.
 * runBulkFights starts workers that draw fight numbers from a shared atomic counter; each plays
 * its fight in playFight and hands the outcome to SeedOrderPrinter, which restores seed order.
 * Worlds are separate, while the loaded content, the printer and the error filter are shared
 * between threads.
 */
#include "app/bulk_fights.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "app/game_start.h"
#include "bots/BotPlayer.h"
#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "types/register_all.h"

namespace {

// A frame limit takes precedence over seconds. The small epsilon keeps rounding in the summed
// frame times from costing one extra frame: sixty steps of 1/60 s may add up to just under 1.
bool lengthOver(const CommandLine& options, const engine::World& world) {
    if (options.frames) return world.time().frameCount() >= *options.frames;
    const double seconds = options.seconds ? *options.seconds : 60.0;
    return world.time().unscaledTime() + engine::Time::kTimeEpsilon >= seconds;
}

FightOutcome playFight(const CommandLine& base, std::uint64_t seed,
                       const std::shared_ptr<engine::SharedAssets>& content, std::string& error) {
    // The outcome starts as NotPlayed, so a failed start can return it as it is, with the reason
    // in `error`.
    FightOutcome outcome;
    outcome.seed = seed;
    CommandLine options = base;
    options.seed = seed;
    engine::World world;
    world.app().setUnattended(true);
    world.system<engine::AssetStore>().shareWith(content);
    if (!startGame(world, options, error)) return outcome;
    // The style lookup is dereferenced unchecked: parse has refused unknown bot names and --seeds
    // without --bot.
    auto& bot = static_cast<BotPlayer&>(world.addSystem(
        std::make_unique<BotPlayer>(*BotPlayer::styleNamed(options.bot), seed, false)));
    while (!bot.firstEnd() && !lengthOver(options, world) && !world.app().quitRequested())
        world.step(options.frameTime);
    // Asked before the length, so a match that ends on the very last allowed frame still counts as
    // ended.
    if (const auto& end = bot.firstEnd()) {
        outcome.kind = FightOutcome::Kind::Ended;
        outcome.won = end->won;
        outcome.seconds = end->seconds;
        outcome.health = end->health;
        outcome.score = end->score;
    } else {
        outcome.kind = FightOutcome::Kind::NoEnd;
        outcome.seconds = world.time().unscaledTime();
    }
    return outcome;
}

// Prints finished fights in seed order as soon as every earlier one is done.
class SeedOrderPrinter {
public:
    SeedOrderPrinter(std::uint64_t first, std::size_t count, std::FILE* out)
        : first_(first), done_(count), outcomes_(count), out_(out) {}

    void finished(const FightOutcome& outcome) {
        // One lock covers both storing and printing. Even writes to different fights need it,
        // because vector<bool> packs its flags into shared words.
        std::lock_guard lock(mutex_);
        const std::size_t i = outcome.seed - first_;
        outcomes_[i] = outcome;
        done_[i] = true;
        // With seeds 7 to 9, if 9 finishes first nothing prints; 7 then prints alone, and 8 prints
        // itself and the waiting 9.
        while (next_ < done_.size() && done_[next_]) {
            std::fprintf(out_, "%s\n", describeOutcome(outcomes_[next_]).c_str());
            ++next_;
        }
        std::fflush(out_);
    }

private:
    std::mutex mutex_;
    std::uint64_t first_;
    std::vector<bool> done_;
    std::vector<FightOutcome> outcomes_;
    std::size_t next_ = 0;
    std::FILE* out_;
};

// Each distinct error once: a content fault would otherwise repeat per fight.
class ErrorsOnce {
public:
    void report(const std::string& line) {
        // Workers report failed starts from their own threads, so the set needs the lock.
        std::lock_guard lock(mutex_);
        if (seen_.insert(line).second) std::fprintf(stderr, "bossbrawl: %s\n", line.c_str());
    }

private:
    std::mutex mutex_;
    std::set<std::string> seen_;
};

}  // namespace

std::string describeOutcome(const FightOutcome& o) {
    const std::string seed = "seed " + std::to_string(o.seed) + ": ";
    switch (o.kind) {
        case FightOutcome::Kind::Ended:
            return seed + describeEnd({o.won, o.seconds, o.health, o.score});
        case FightOutcome::Kind::NoEnd: {
            char line[64];
            std::snprintf(line, sizeof line, "no end after %.1f s", o.seconds);
            return seed + line;
        }
        case FightOutcome::Kind::NotPlayed:
            break;
    }
    return seed + "not played";
}

int runBulkFights(const CommandLine& options, std::FILE* out) {
    // Before any thread: the type registry is filled once and then only read.
    registerAllTypes();
    // Plain names: a lambda may not take a structured binding on every compiler.
    const std::uint64_t first = options.seeds->first, last = options.seeds->second;
    // Both ends are included: seeds 3-7 make 7 - 3 + 1 = 5 fights.
    const std::size_t count = static_cast<std::size_t>(last - first) + 1;
    ErrorsOnce errors;
    // The fights' own log would be a thousand fights' lines: only errors show.
    engine::Log::setStderrEnabled(false);
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.report(std::string(line));
    });
    SeedOrderPrinter printer(first, count, out);
    // Every fight reads the same content: the first to need a file reads it.
    const auto content = std::make_shared<engine::SharedAssets>();
    std::atomic<std::size_t> nextFight{0};
    std::atomic<bool> allPlayed{true};
    auto work = [&] {
        // The atomic increment gives each index to one worker only; a worker stops when its index
        // reaches count.
        for (std::size_t i; (i = nextFight++) < count;) {
            std::string error;
            const FightOutcome outcome = playFight(options, first + i, content, error);
            if (outcome.kind == FightOutcome::Kind::NotPlayed) {
                allPlayed = false;
                errors.report(error);
            }
            // Unplayed fights are passed on too, or the printer would wait at that seed and hold
            // back all later lines.
            printer.finished(outcome);
        }
    };
    const std::size_t threads = std::min<std::size_t>(options.jobs, count);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well: 4 jobs for 2 fights make one extra
    // thread.
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // Removed after the joins and before `errors`, which the sink refers to, goes out of scope.
    engine::Log::removeSink(sink);
    engine::Log::setStderrEnabled(true);
    return allPlayed ? 0 : 1;
}
