// The game's own ads on the real content, headless: where the banner shows
// and goes, and that a full-screen ad takes every press while it is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight_run.h"

namespace {

bool logged(const FightRun& r, const std::string& line) {
    return r.out.find("] log: " + line + "\n") != std::string::npos;
}

// A fighter with almost no health loses at once; no random interstitial
// covers the game-over screen, so the banner shows there alone.
const std::vector<std::string> kQuickLoss = {
    "--scene", "GAME GRUMBOLT",
    "--seed",  "1",
    "--set",   "Player#Health.health=3",
    "--set",   "Loading Manager/Ads Manager#HouseAdSettings.failOpens=true"};

TEST(HouseAds, TheGameOverScreenShowsTheBannerAndTheLoadingScreenTakesItAway) {
    auto args = kQuickLoss;
    args.insert(args.end(), {"--seconds", "30"});
    FightRun over = runFight(args);
    ASSERT_EQ(over.status, 0) << over.err;
    ASSERT_EQ(sceneNames(over),
              (std::vector<std::string>{"GAME GRUMBOLT", "LOADING", "GAME OVER"}));
    EXPECT_TRUE(over.active("House Ad Banner/Strip")) << over.out;
    EXPECT_TRUE(logged(over, "Banner view loaded an ad with response : house ad: MIGHT MATCH"));

    // Replay: through the loading screen, which destroys the banner.
    args = kQuickLoss;
    args.insert(args.end(),
                {"--seconds", "34", "--input",
                 writeScript("replay.txt", "@30 call \"Game Over#GameOver.StartGame\"\n")});
    FightRun replay = runFight(args);
    ASSERT_EQ(replay.status, 0) << replay.err;
    const auto scenes = replay.scenes();
    ASSERT_GE(scenes.size(), 4u) << replay.out;
    EXPECT_EQ(scenes[3].scene, "LOADING");
    EXPECT_FALSE(replay.dump["objects"].contains("House Ad Banner")) << "no banner over the fight";
    const auto destroyed = replay.out.rfind("log: Destroying banner view.");
    EXPECT_GT(destroyed, replay.out.find("] scene: GAME OVER")) << replay.out;
}

TEST(HouseAds, WhileAnInterstitialIsUpNoPressReachesTheFight) {
    const std::string script =
        "@2 call \"Loading Manager/Ads Manager#AdsManager.RequestInterstitial\"\n"
        "@3 tap Z\n@3.5 tap vb:HPLeft\n@4 down Space\n";
    FightRun during = runFight(
        {"--scene", "GAME GRUMBOLT", "--frames", "290", "--input", writeScript("ad.txt", script)});
    ASSERT_EQ(during.status, 0) << during.err;
    EXPECT_TRUE(logged(during, "COMPLETE LEVEL: Showing interstitial ad."));
    EXPECT_TRUE(logged(during, "COMPLETE LEVEL: Interstitial ad full screen content opened."));
    EXPECT_TRUE(during.active("House Ad/Card"));
    // The shipped manager asks for the test units, from the project's settings.
    EXPECT_EQ(during.field("Loading Manager/Ads Manager", "Ad_Banner", "ad_Banner_ID"),
              "house-banner-test");
    EXPECT_EQ(during.field("Loading Manager/Ads Manager", "Ad_Interstitial", "ad_Interstitial_ID"),
              "house-interstitial-test");
    EXPECT_EQ(during.field("Boss", "Health", "health"), 90.0) << "the punches went to the ad";
    EXPECT_NE(during.field("Player", "CharacterBehaviour", "playerState"), "Block");

    // The ad closes by itself three seconds on; the next press lands.
    FightRun after = runFight({"--scene", "GAME GRUMBOLT", "--seconds", "6.5", "--input",
                               writeScript("after.txt", script + "@6 up Space\n@6.1 tap Z\n")});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_TRUE(logged(after, "COMPLETE LEVEL: Interstitial ad full screen content closed."));
    EXPECT_FALSE(after.dump["objects"].contains("House Ad"));
    EXPECT_LT(after.field("Boss", "Health", "health").get<double>(), 90.0);
}

TEST(HouseAds, EscapeOrThePadsBClosesTheCardOnTheFrameItIsPressedAndDoesNothingElse) {
    // The card opens at frame 120 and may be closed two seconds on.
    for (const char* key : {"Escape", "PadB"}) {
        const std::string script =
            "120 call \"Loading Manager/Ads Manager#AdsManager.RequestInterstitial\"\n"
            "300 tap " +
            std::string(key) + "\n";
        FightRun r =
            runFight({"--scene", "GAME GRUMBOLT", "--frames", "330", "--dump-at", "300", "--set",
                      "Loading Manager/Ads Manager#HouseAdSettings.headlessCloseAfter=60",
                      "--input", writeScript("back.txt", script)});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(logged(r, "COMPLETE LEVEL: Interstitial ad full screen content opened."));
        const nlohmann::json atPress = r.dumpAt(300);
        ASSERT_TRUE(atPress.contains("objects")) << key;
        // A keyboard- or pad-only player would otherwise be stuck on the card.
        EXPECT_FALSE(atPress["objects"].contains("House Ad")) << key;
        // Escape would pause the fight, the pad's B throw a low right punch.
        EXPECT_EQ(r.field("Game Manager", "GameManager", "IsPause"), false) << key;
        EXPECT_EQ(r.field("Boss", "Health", "health"), 90.0) << key;
    }
}

TEST(HouseAds, TheFirstMenuStartOfARunAsksForNoInterstitialAndTheNextOneDoes) {
    // Menu, a fight, its pause panel's Menu button by keys, the menu again.
    FightRun r =
        runFight({"--scene", "MAIN MENU", "--seconds", "14", "--input",
                  writeScript("menus.txt",
                              "@2 call \"Menu#MenuManager.StartNewScene\" \"GAME GRUMBOLT\"\n"
                              "@8 tap Escape\n@8.5 tap Down\n@8.6 tap Down\n@8.8 tap Return\n")});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(sceneNames(r), (std::vector<std::string>{"MAIN MENU", "LOADING", "GAME GRUMBOLT",
                                                       "LOADING", "MAIN MENU"}))
        << r.out;
    EXPECT_EQ(interstitialShowings(r), std::vector<std::string>{"MAIN MENU"}) << r.out;
}

TEST(HouseAds, TheCardsButtonsCloseItOnlyAfterItsDelayAndOpenItsTarget) {
    // The second ad of the list is the card's; its target is a place in the game.
    FightRun r = runFight(
        {"--scene", "GAME GRUMBOLT", "--seconds", "5", "--set",
         "Loading Manager/Ads Manager#HouseAdSettings.headlessCloseAfter=60", "--input",
         writeScript("click.txt",
                     "@2 call \"Loading Manager/Ads Manager#AdsManager.RequestInterstitial\"\n"
                     "@2.5 click \"House Ad/Close\"\n@3 click \"House Ad/Card/Go\"\n"
                     "@4.5 click \"House Ad/Close\"\n")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(logged(r, "COMPLETE LEVEL: Interstitial ad was clicked."));
    EXPECT_TRUE(logged(r, "house ad: GAME KALDERA"));
    const auto closed =
        r.out.find("log: COMPLETE LEVEL: Interstitial ad full screen content closed.");
    ASSERT_NE(closed, std::string::npos) << r.out;
    EXPECT_GT(closed, r.out.find("log: house ad: GAME KALDERA"))
        << "the early press did not close it";
}

}  // namespace
