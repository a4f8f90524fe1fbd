/*
 * Loads controllers from JSON through the world's asset store and checks the loaded data, how it
 * plays and how faults are reported. SetUp points the store at the test data, where a good
 * controller refers to one clip by file and holds others inline; the error test points it at a
 * temporary folder of broken files instead. A failed load returns an empty asset and fills the
 * error text, which starts with the file's id. Ids are relative to the store's root, so the root
 * must be set before a load.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "anim_fixture.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace animtest {
namespace {

class Loader : public AnimTest {
public:
    // Bound while the fixture is constructed, which works because the base class and its world are
    // built before this member.
    engine::AssetStore& store = world.system<engine::AssetStore>();
    void SetUp() override {
        AnimTest::SetUp();
        store.setRoot(BOSSBRAWL_TEST_DATA);
    }
};

TEST_F(Loader, AControllerFileWithFileAndInlineClipsPlays) {
    std::string error;
    auto controller = store.load<AnimatorController>("controllers/boss.json", error);
    ASSERT_TRUE(controller) << error;
    ASSERT_EQ(controller->layers.size(), 2u);
    EXPECT_EQ(controller->layers[0].states[1].speed, 2.0f);
    // A clip from a file keeps that file's id. An inline clip has no file, so its name is made
    // from the controller's id, the layer and the state, as checked below.
    EXPECT_EQ(controller->layers[0].states[0].clip.id(), "clips/boss_idle.json");
    EXPECT_EQ(controller->layers[0].states[0].clip->length, 1.0f);
    EXPECT_EQ(controller->layers[0].states[1].clip->length, 1.0f) << "from the last key";
    EXPECT_EQ(controller->layers[0].states[1].clip->name, "controllers/boss.json#Move.Move_Left");

    // The clips' tracks and events refer to these objects and components; a missing one would be
    // logged and fail the error count at the end.
    auto& head = world.createObject("Head", boss);
    auto& shield = world.createObject("Shield", boss);
    shield.setActive(false);
    auto& probe = boss->addComponent<EventProbe>();
    auto& body = boss->addComponent<engine::SpriteRenderer>();
    // Not the color the clip sets, so the white found later must come from its track.
    body.color = engine::Color::black();
    animator->controller = controller;
    // Read before any set call: these are the starting values given in the file.
    EXPECT_TRUE(animator->getBool("Gun"));
    EXPECT_FLOAT_EQ(animator->getFloat("Blend"), 0.5f);

    steps(2);  // 0.25 s of Move.Idle
    EXPECT_NEAR(engine::toEulerDegrees(head.localRotation()).z, 0.0f, 1e-3f);
    EXPECT_EQ(body.color, engine::Color::white());
    steps(2);
    EXPECT_EQ(probe.hits, std::vector<int>{7});

    animator->play("Arms.Block");
    // A short name, found on the first layer, while "Arms.Block" plays on the other. Both states
    // must act in the same frame.
    animator->play("Move_Left");
    steps(1);
    EXPECT_TRUE(shield.activeSelf());
    EXPECT_EQ(probe.steps, 1);
    // One frame at speed 2 is 0.25 s into the clip.
    EXPECT_FLOAT_EQ(boss->localPosition().x, -25.0f) << "state speed 2 over 1/8 s";
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(Loader, AnAnimatorFieldInASceneFileLoadsTheController) {
    const engine::TypeInfo* info = engine::TypeRegistry::global().find("Animator");
    ASSERT_NE(info, nullptr);
    // The least a field needs to be read: it hands out the store, finds no objects and collects
    // errors, so the test can require that there were none.
    struct Ctx : engine::ReadContext {
        engine::AssetStore* store;
        std::vector<std::string> errors;
        engine::SceneObject* findObject(std::string_view) override { return nullptr; }
        engine::AssetStore* assets() override { return store; }
        void error(std::string_view m) override { errors.emplace_back(m); }
    } ctx;
    ctx.store = &store;
    // Goes through the registered fields, as text and number from JSON, and not through the C++
    // members. The text is an asset id, so reading it loads the file.
    info->field("controller")->read(*animator, engine::Json("controllers/boss.json"), ctx);
    info->field("speed")->read(*animator, engine::Json(0.5), ctx);
    EXPECT_TRUE(ctx.errors.empty());
    // No frame has been stepped: the controller set by the read is already in its default state.
    EXPECT_EQ(animator->currentStateHash(0), engine::animHash("Move.Idle"));
    EXPECT_EQ(animator->speed, 0.5f);
}

// Each broken file is reported with its name and the JSON pointer of the fault.
TEST_F(Loader, ErrorsNameTheFileAndPointer) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bb_anim_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "controllers");
    store.setRoot(dir);
    struct Case {
        const char* json;
        const char* expect;
    };
    // Each row has one fault. The expected text may be just the start of the message, as it is
    // searched for, and text that is not valid JSON has no pointer to report.
    const Case cases[] = {
        {R"({"layers": [{"name": "A", "states": [{"name": "X", "clip": {"tracks": [{"property": "size", "keys": []}]}}]}]})",
         "/layers/0/states/0/clip/tracks/0/property: expected one of"},
        {R"({"layers": [{"name": "A", "states": [{"name": "X", "clip": {"tracks": [{"property": "position", "keys": [{"time": 1, "value": [0, 0]}, {"time": 0.5, "value": [1, 1]}]}]}}]}]})",
         "/layers/0/states/0/clip/tracks/0/keys/1/time: key times must be 0 or more and in order"},
        {R"({"layers": [{"name": "A", "states": [{"name": "X"}, {"name": "X"}]}]})",
         "/layers/0/states/1: state 'X' appears twice"},
        {R"({"layers": [{"name": "A", "default": "Y", "states": [{"name": "X"}]}]})",
         "/layers/0/default: no state 'Y'"},
        {R"({"layers": [{"name": "A", "states": [{"name": "X", "clip": "clips/none.json"}]}]})",
         "/layers/0/states/0/clip: clips/none.json: cannot be read"},
        {R"({"layers": [{"name": "A", "states": [{"name": "X", "clip": {"events": [{"time": 0, "operation": "Hit", "argument": [1]}]}}]}]})",
         "/layers/0/states/0/clip/events/0/argument: expected a bool, a number or a text"},
        {R"({"layers": [{"name": "A", "states": [{"name": "X", "speed": -1}]}]})",
         "/layers/0/states/0/speed: expected a speed of 0 or more"},
        {R"({"layers": [], "speed": 2})", "/speed: unknown key 'speed'"},
        {R"({"layers": [], "parameters": [{"name": "Gun", "type": "int"}]})",
         "/parameters/0/type: expected"},
        {R"({"layers": [)", "[json.exception.parse_error"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A separate id for each case ties the message to its file: the fourth row must report
        // "controllers/bad3.json: /layers/0/default: no state 'Y'".
        const std::string id = "controllers/bad" + std::to_string(i++) + ".json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the load reads it.
        std::ofstream(dir / id) << c.json;
        std::string error;
        // EXPECT and not ASSERT, so a failing case still lets the others run and the folder be
        // removed.
        EXPECT_FALSE(store.load<AnimatorController>(id, error));
        EXPECT_NE(error.find(id + ": " + c.expect), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace animtest
