// Handles of objects made and destroyed by worlds on many threads at once:
// each live object's slot is its own, and a destroyed one reads dead
// wherever it is checked, whichever thread made or destroyed it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/handle.h"

namespace {

struct Thing : engine::Handled {};

TEST(Handles, ThreadsMakingAndDestroyingObjectsNeverShareALiveSlot) {
    constexpr int kThreads = 8, kRounds = 20, kEach = 300;
    std::vector<std::vector<std::unique_ptr<Thing>>> kept(kThreads);
    std::vector<std::vector<engine::HandleId>> gone(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Rounds of a world's life: many made, most destroyed, slots reused.
            for (int r = 0; r < kRounds; ++r) {
                std::vector<std::unique_ptr<Thing>> made;
                for (int i = 0; i < kEach; ++i) made.push_back(std::make_unique<Thing>());
                for (std::size_t i = 0; i < made.size(); ++i) {
                    if (i % 10 == 0) {
                        kept[t].push_back(std::move(made[i]));
                    } else {
                        gone[t].push_back(made[i]->handleId());
                        made[i].reset();
                    }
                }
            }
        });
    }
    for (auto& th : threads) th.join();

    std::set<std::uint32_t> slots;
    for (const auto& list : kept)
        for (const auto& thing : list) {
            EXPECT_TRUE(engine::Handled::alive(thing->handleId()));
            EXPECT_TRUE(slots.insert(thing->handleId().index).second)
                << "two live objects hold slot " << thing->handleId().index;
        }
    // A slot reused since reads live for its new object only.
    for (const auto& list : gone)
        for (engine::HandleId id : list) EXPECT_FALSE(engine::Handled::alive(id));

    // Destroyed on another thread than the one that made them.
    std::vector<engine::HandleId> ids;
    for (auto& list : kept)
        for (auto& thing : list) {
            ids.push_back(thing->handleId());
            thing.reset();
        }
    for (engine::HandleId id : ids) EXPECT_FALSE(engine::Handled::alive(id));
}

}  // namespace
