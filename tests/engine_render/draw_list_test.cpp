#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace {

using engine::DrawItem;
using engine::SpriteRenderer;

// A sprite with only a size and a pivot set. The pivot is a fraction of the size measured from the
// bottom left, so the default {0.5, 0.5} is the centre.
engine::Asset<engine::Sprite> spriteOf(glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<engine::Sprite>();
    s->size = size;
    s->pivot = pivot;
    return engine::Asset<engine::Sprite>(s, "sprite");
}

// Returns the renderer so that callers can set its red channel as a tag, or change it later.
SpriteRenderer& spriteOn(engine::SceneObject& o, int order) {
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = spriteOf({10, 10});
    r.sortingOrder = order;
    return r;
}

// Names of the drawn objects, back to front.
std::vector<std::string> names(const engine::World& world) {
    // Works in two passes. The first pushes one entry per item, * for a particle and empty for the
    // rest, so that out and list.items share indices; the second fills the empty ones from the red
    // channel. The cast drops fractions, so tags must be whole numbers.
    engine::DrawList list;
    engine::buildDrawList(world, list);
    std::vector<std::string> out;
    for (const DrawItem& item : list.items)
        out.push_back(item.kind == engine::DrawKind::Particle ? "*" : "");
    // Sprites are told apart by their colour's red channel, set to their index.
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (out[i].empty()) out[i] = std::to_string(static_cast<int>(list.items[i].color.r));
    return out;
}

TEST(DrawList, OrdersBySortingOrderThenSceneOrder) {
    engine::World world;
    // Boss has no renderer. It is only there to give S0 a parent that comes early in the scene.
    auto& boss = world.createObject("Boss");
    // Index, parent, sorting order.
    const std::tuple<int, engine::SceneObject*, int> sprites[] = {
        {0, &boss, 5}, {1, nullptr, 0}, {2, nullptr, 5}, {3, nullptr, -1}, {4, nullptr, 0},
    };
    // Filled in index order, so made[3] is the renderer tagged 3.
    std::vector<SpriteRenderer*> made;
    for (const auto& [index, parent, order] : sprites) {
        auto& o = world.createObject("S" + std::to_string(index), parent);
        made.push_back(&spriteOn(o, order));
        made.back()->color.r = static_cast<float>(index);
    }
    auto& kept = world.createObject("Kept");
    // A persistent object is drawn along with the others. With sorting order 0 it follows 1 and 4
    // and comes before the sprites of order 5.
    world.makePersistent(kept);
    spriteOn(kept, 0).color.r = 9;
    // Children come after their parent, before the parent's next sibling:
    // S0 (under Boss) precedes S1 in scene order.
    const std::vector<std::string> expected{"3", "1", "4", "9", "0", "2"};
    EXPECT_EQ(names(world), expected);
    EXPECT_EQ(names(world), expected) << "the same world must draw in the same order";

    // Hidden, disabled and sprite-less renderers draw nothing.
    made[1]->object().setActive(false);
    // With 1 hidden, 4 disabled and 3 without a sprite, what remains is 9 at order 0, then 0 and 2
    // at order 5.
    made[4]->setEnabled(false);
    made[3]->sprite = {};
    EXPECT_EQ(names(world), (std::vector<std::string>{"9", "0", "2"}));
}

TEST(DrawList, EqualOrdersKeepSceneOrderInALargeScene) {
    // Small lists sort stably by luck (insertion sort); a crowd shows whether
    // ties are really broken by scene order.
    engine::World world;
    // The orders cycle 0, 1, 2 through the scene, so each is shared by 20 sprites that are never
    // neighbours. Red holds the creation index, which is also the scene order.
    for (int i = 0; i < 60; ++i) spriteOn(world.createObject("S"), (i * 7) % 3).color.r = float(i);
    engine::DrawList list;
    engine::buildDrawList(world, list);
    // Comparing neighbours is enough: if every pair is in order, so is the whole list.
    for (std::size_t i = 1; i < list.items.size(); ++i) {
        const DrawItem& a = list.items[i - 1];
        const DrawItem& b = list.items[i];
        ASSERT_TRUE(a.sortingOrder < b.sortingOrder ||
                    (a.sortingOrder == b.sortingOrder && a.color.r < b.color.r))
            << "item " << i;
    }
}

TEST(DrawList, ParticlesDrawInTheirEffectsPlaceOldestFirst) {
    engine::World world;
    spriteOn(world.createObject("Back"), 0).color.r = 1;
    auto& fx = world.createObject("Fx").addComponent<engine::ParticleEffect>();
    // The same sorting order as both sprites, so only the effect's place in the scene can put its
    // particles between them.
    fx.sortingOrder = 0;
    fx.burst = 2;
    fx.rate = 0;
    fx.startColor = {1, 0, 0, 1};
    fx.endColor = {1, 0, 0, 0};
    spriteOn(world.createObject("Front"), 0).color.r = 2;
    fx.play();
    world.step(1.0 / 60.0);
    // The second step gives the particles an age; the alpha check at the end needs it, since the
    // colour fades from alpha 1 to 0 over a lifetime.
    world.step(1.0 / 60.0);
    EXPECT_EQ(names(world), (std::vector<std::string>{"1", "*", "*", "2"}));

    engine::DrawList list;
    engine::buildDrawList(world, list);
    // Item 0 is the Back sprite, so item 1 is the first particle drawn and is compared with the
    // first one the effect stores.
    const DrawItem& p = list.items[1];
    EXPECT_EQ(p.sprite, nullptr) << "no sprite: a plain quad";
    EXPECT_FLOAT_EQ(p.size.x, fx.sizeOf(fx.particles()[0]));
    EXPECT_LT(p.color.a, 1.0f) << "colour follows the particle's age";
}

TEST(DrawList, CornersFollowTransformPivotAndFlip) {
    engine::World world;
    auto& o = world.createObject("Fist");
    o.setPosition({100, 200, 0});
    o.setLocalScale({2, 2, 1});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = spriteOf({10, 20}, {0.0f, 0.0f});  // pivot at the bottom left

    engine::DrawList list;
    engine::buildDrawList(world, list);
    using C = std::array<glm::vec2, 4>;
    // 10x20 at scale 2 is 20x40, spreading right and up from the pivot at (100, 200). The corners
    // run bottom left, bottom right, top right, top left.
    EXPECT_EQ(list.items[0].corners(), (C{{{100, 200}, {120, 200}, {120, 240}, {100, 240}}}));

    // A flip mirrors about the pivot: the image's left edge lands on the right.
    r.flipX = true;
    o.setRotation(engine::eulerDegrees(0, 0, 90));
    engine::buildDrawList(world, list);
    const C flipped = list.items[0].corners();
    // The flip moves the far side from x = 20 to x = -20, then the quarter turn maps (x, y) to
    // (-y, x). The image's bottom right corner goes from (-20, 0) to (0, -20), which is (100, 180)
    // in the world. Corners keep the image's order, so the flip shows in their positions.
    const C expected{{{100, 200}, {100, 180}, {60, 180}, {60, 200}}};
    for (std::size_t i = 0; i < 4; ++i) {
        // A 90 degree turn is not exact in floats, hence the tolerance.
        EXPECT_NEAR(flipped[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(flipped[i].y, expected[i].y, 1e-3) << i;
    }
}

TEST(DrawList, WorldTextsSortWithSpritesAndScaleWithTheirObject) {
    engine::World world;
    spriteOn(world.createObject("Back"), 15).color.r = 1;
    auto& bubble = world.createObject("Bubble");
    bubble.setPosition({300, 200, 0});
    bubble.setLocalScale({0.5f, 0.5f, 1});
    auto& words = world.createObject("Words", &bubble).addComponent<engine::TextRenderer>();
    words.object().setLocalPosition({-200, 100, 0});
    words.text = "Is that all?";
    words.fontSize = 64;
    words.size = {560, 180};
    words.sortingOrder = 16;
    words.color = {0.1f, 0, 0, 1};
    spriteOn(world.createObject("Front"), 17).color.r = 2;

    engine::DrawList list;
    engine::buildDrawList(world, list);
    ASSERT_EQ(list.items.size(), 3u);
    const DrawItem& t = list.items[1];
    EXPECT_EQ(t.kind, engine::DrawKind::Text) << "between the sprites, by sorting order";
    EXPECT_EQ(t.text, "Is that all?");
    EXPECT_FLOAT_EQ(t.fontSize, 32) << "the letters shrink with the bubble";
    // Its box, centred on the object, shrinks with it too.
    using C = std::array<glm::vec2, 4>;
    // The local offset (-200, 100) is halved too, which puts the centre at (300 - 100, 200 + 50) =
    // (200, 250). The box becomes 280x90, so it spans 60 to 340 and 205 to 295.
    EXPECT_EQ(t.corners(), (C{{{60, 205}, {340, 205}, {340, 295}, {60, 295}}}));

    // No words, or a hidden bubble: nothing drawn.
    words.text.clear();
    // Building into a used list replaces its contents: three items become two.
    engine::buildDrawList(world, list);
    EXPECT_EQ(list.items.size(), 2u);
    // The words come back first, so that only the hidden parent can explain the missing text.
    words.text = "Come on!";
    bubble.setActive(false);
    engine::buildDrawList(world, list);
    EXPECT_EQ(list.items.size(), 2u);
}

// A renderer that looks at what it is given.
class KeepingRenderer : public engine::Renderer {
public:
    explicit KeepingRenderer(engine::DrawList& kept) : kept_(kept) {}
    // Takes a copy, so the test can look at the frame once the step is over.
    void render(const engine::DrawList& list) override { kept_ = list; }

private:
    engine::DrawList& kept_;
};

// A renderer that reads the list gets the frame, overlay included; the
// headless one gets none built, and the list is built when asked for.
TEST(DrawList, RenderSystemHandsTheFrameWithOverlayToTheRenderer) {
    // Both passes run the same checks in a fresh world; only the first installs a renderer, and
    // the second keeps the default one.
    for (bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "a renderer that reads the list" : "the headless renderer");
        engine::World world;
        auto& render = world.system<engine::RenderSystem>();
        engine::DrawList kept;
        if (reading) render.setRenderer(std::make_unique<KeepingRenderer>(kept));
        spriteOn(world.createObject("Boss"), 0);
        auto& cam = world.createObject("Camera").addComponent<engine::Camera>();
        cam.size = {960, 540};
        // The returned id is needed later to remove the builder. The builder only appends to the
        // list it is given.
        int overlay = render.addOverlayBuilder([](engine::World&, engine::DrawList& list) {
            DrawItem& item = list.addOverlay();
            item.kind = engine::DrawKind::Text;
            item.text = "FINISH HIM";
        });
        world.step(1.0 / 60.0);
        const engine::DrawList& drawn = reading ? kept : render.drawList();
        // The overlay text is not counted among the world items, so the Boss sprite is alone here.
        EXPECT_EQ(drawn.items.size(), 1u);
        ASSERT_EQ(drawn.overlay.size(), 1u);
        EXPECT_EQ(drawn.overlay[0].text, "FINISH HIM");
        EXPECT_TRUE(drawn.camera.hasCamera);
        EXPECT_EQ(drawn.camera.size, glm::vec2(960, 540));

        render.removeOverlayBuilder(overlay);
        world.step(1.0 / 60.0);
        EXPECT_TRUE((reading ? kept : render.drawList()).overlay.empty())
            << "last frame's UI must not linger";

        // A camera move that scales the camera's object zooms the view.
        cam.object().setLocalScale({0.5f, 0.5f, 1.0f});
        world.step(1.0 / 60.0);
        // Half of 960x540: a smaller view size shows less of the world, which zooms in.
        EXPECT_EQ((reading ? kept : render.drawList()).camera.size, glm::vec2(480, 270));
    }
}

}  // namespace

// Drawing order of a range of items: by sorting order over the whole range
// of int, ties in the order they were added, items outside the range left
// where they are, and texts carried with their items.
TEST(DrawList, SortRangeOrdersByOrderAndKeepsTiesAsAdded) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case {
        std::string name;
        std::vector<int> orders;  // sorting order of each item, as added
        std::size_t first, last;  // the range sorted
        std::string expected;     // the items' texts (their place as added) afterwards
    };
    const std::vector<Case> cases = {
        {"already in order", {0, 0, 1, 5}, 0, 4, "0123"},
        {"reversed", {3, 2, 1, 0}, 0, 4, "3210"},
        {"ties keep their places", {1, 0, 1, 0, 1, 0}, 0, 6, "135024"},
        {"negative and extreme orders", {0, kMax, -1, kMin, 1, kMin}, 0, 6, "352041"},
        {"only the range moves", {9, 3, 2, 1, -9}, 1, 4, "03214"},
        {"two cycles", {1, 0, 3, 2}, 0, 4, "1032"},
    };
    for (const Case& c : cases) {
        engine::DrawList list;
        std::vector<DrawItem> items(c.orders.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].sortingOrder = c.orders[i];
            items[i].text = std::to_string(i);
        }
        list.sortRange(items, c.first, c.last);
        std::string got;
        for (const DrawItem& item : items) got += item.text;
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // A crowd: the result is what a stable sort of the whole items gives.
    std::vector<DrawItem> crowd(500);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        crowd[i].sortingOrder = static_cast<int>((i * 7919) % 13) - 6;
        crowd[i].sceneOrder = static_cast<std::uint32_t>(i);
    }
    std::vector<DrawItem> expected = crowd;
    std::stable_sort(expected.begin(), expected.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    engine::DrawList list;
    list.sortRange(crowd, 0, crowd.size());
    for (std::size_t i = 0; i < crowd.size(); ++i)
        ASSERT_EQ(crowd[i].sceneOrder, expected[i].sceneOrder) << "item " << i;
}
