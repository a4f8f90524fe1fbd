// Bulk fights and tests run many worlds in one process: what a run keeps
// across its scene changes (the menu intro's first visit, the skipped
// interstitial, the might menu's first entry and chosen level, how templates
// are copied) is each world's.
#include <gtest/gtest.h>

#include "common/TemplateCopy.h"
#include "menus/AdsCalls.h"
#include "menus/IntroMenu.h"
#include "menus/MenuManager.h"
#include "might_world.h"
#include "support/counting_ads.h"

namespace {

// Creates the main menu's intro gate in `world`; true when it finished at
// once (a later visit), false when the intro may play (the run's first).
bool IntroSkipped(engine::World& world) {
    engine::SceneObject& o = world.createObject("Intro");
    o.setActive(false);
    auto& gate = o.addComponent<IntroMenu>();
    bool skipped = false;
    gate.finishAction.listen([&] { skipped = true; });
    o.setActive(true);
    world.destroy(o);
    return skipped;
}

TEST(TwoWorlds, EachKeepsItsOwnRunAcrossItsSceneChanges) {
    MightWorld a;
    MightWorld b;
    CountingAds adsA(a.world);
    CountingAds adsB(b.world);

    EXPECT_FALSE(IntroSkipped(a.world)) << "A's first menu plays its intro";
    a.Load("MC MENU");
    a.Menu().SelectLevel(3);
    EXPECT_TRUE(IntroSkipped(a.world)) << "A's later menus skip it, after a scene change too";

    // B's run has only begun: a value shared with A would skip B's intro,
    // ask B for an interstitial on its first entry and break A's object.
    EXPECT_FALSE(IntroSkipped(b.world)) << "B's first menu plays its intro as well";
    b.Load("MC MENU");
    EXPECT_EQ(adsB.interstitials, 0) << "B's first entry to the might menu asks for none";
    EXPECT_EQ(MightMenuManager::currentlevel(b.world), 0);
    b.Load("MIGHT TEST");
    EXPECT_EQ(b.Match().brokenObject, 0) << "B plays the level B chose";

    a.Load("MIGHT TEST");
    EXPECT_EQ(a.Match().brokenObject, 3) << "the level chosen lasts into A's match";
    EXPECT_EQ(adsA.interstitials, 0);

    // A's won match asks for an interstitial: A's next menu skips its own,
    // B's menus go on as B's run says.
    MenuManager::FirstGame(b.world) = false;
    AdsRequestInterstitial(a.world);
    EXPECT_EQ(adsA.interstitials, 1);
    EXPECT_TRUE(MenuManager::FirstGame(a.world));
    EXPECT_FALSE(MenuManager::FirstGame(b.world));
    EXPECT_EQ(a.log.errorCount(), 0);
    EXPECT_EQ(b.log.errorCount(), 0);
}

TEST(TwoWorlds, ATemplateCopierServesOnlyItsWorld) {
    engine::World a;
    engine::World b;
    int copiedInA = 0;
    SetTemplateCopier(a, [&](engine::World& w, engine::SceneObject& t) {
        ++copiedInA;
        return &w.createObject(t.name() + "(made)");
    });
    engine::SceneObject& inA = a.createObject("Template");
    engine::SceneObject& inB = b.createObject("Template");

    engine::SceneObject* copyB = CopyTemplate(b, inB);
    ASSERT_NE(copyB, nullptr);
    EXPECT_EQ(copiedInA, 0) << "B copies the engine's way";
    engine::SceneObject* copyA = CopyTemplate(a, inA);
    ASSERT_NE(copyA, nullptr);
    EXPECT_EQ(copiedInA, 1);
    EXPECT_EQ(copyA->name(), "Template(made)");

    SetTemplateCopier(a, {});
    CopyTemplate(a, inA);
    EXPECT_EQ(copiedInA, 1) << "an empty copier gives A the engine's copy back";
}

}  // namespace
