/*
 * Exercises type descriptions from registration to use: a type's describe function names its
 * members, the registry returns the resulting info, and the tests read, write and call through
 * that info by name. TestContext stands between the JSON and the objects, finding paths in a scene
 * and collecting errors instead of stopping. The name collision cases use a fresh registry each,
 * so the clashing types stay out of the global one that the Dummy tests share.
 */
#include <gtest/gtest.h>

#include "engine/core/describe.h"
#include "engine/core/scene_event.h"
#include "engine/core/world.h"

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// Two names in enumerator order: 0 is Calm, 1 is Angry, and 2 is the first number out of range.
BB_ENUM_NAMES(Mood, "Calm", "Angry");

namespace {

struct Stats {
    int hits = 0;
    float power = 1;
    static void describe(engine::RecordBuilder<Stats>& r) {
        // The unit covers "power" alone, so an error about "hits" must not mention seconds.
        r.field("hits", &Stats::hits).field("power", &Stats::power).unit("s");
    }
};

class Dummy : public engine::Component {
    BB_COMPONENT(Dummy)
public:
    float speed = 2;
    Mood mood = Mood::Calm;
    std::vector<int> list;
    Stats stats;
    engine::Ref<Dummy> other;
    engine::SceneEvent onHit;
    int damageTaken = 0;
    float lastAmount = 0;
    void Damage(int attack, float amount) {
        damageTaken += attack;
        lastAmount = amount;
    }
    void Reset() { damageTaken = 0; }
    void SetMood(Mood m) { mood = m; }
};

void Dummy::describe(engine::TypeBuilder<Dummy>& t) {
    // unit() and range() both apply to the field named just before them.
    t.section("MOVEMENT").field("speed", &Dummy::speed).unit("units/s").range(0, 100);
    t.field("mood", &Dummy::mood);
    t.field("list", &Dummy::list).field("stats", &Dummy::stats).field("other", &Dummy::other);
    t.field("onHit", &Dummy::onHit);
    t.runtime("damageTaken", &Dummy::damageTaken);
    t.operation("Damage", &Dummy::Damage).operation("Reset", &Dummy::Reset);
    t.operation("SetMood", &Dummy::SetMood);
}

// Collects read errors as "pointer: message", where pointer is the place in the JSON being read,
// such as "/speed". It holds the scene by reference, so the scene must outlive it. There is no
// asset store, which suits Dummy because none of its fields is an asset.
class TestContext : public engine::ReadContext {
public:
    explicit TestContext(engine::Scene& s) : scene(s) {}
    engine::SceneObject* findObject(std::string_view path) override { return scene.find(path); }
    engine::AssetStore* assets() override { return nullptr; }
    void error(std::string_view message) override {
        errors.push_back(pointer + ": " + std::string(message));
    }
    engine::Scene& scene;
    std::vector<std::string> errors;
};

TEST(Describe, FieldsReadWriteAndOperationsCall) {
    auto& info = engine::TypeRegistry::global().add<Dummy>();
    engine::World world;
    auto& a = world.createObject("A").addComponent<Dummy>();
    auto& b = world.createObject("B").addComponent<Dummy>();
    TestContext ctx(world.activeScene());
    engine::Json in = {
        {"speed", 4.5},       {"mood", "Angry"},
        {"list", {1, 2, 3}},  {"stats", {{"hits", 7}}},
        {"other", "B#Dummy"}, {"onHit", {{{"target", "B#Dummy"}, {"operation", "Reset"}}}}};
    // "other" and "onHit" name B#Dummy, which is looked up in the scene, so both objects are
    // created before the fields are read.
    for (auto& [k, v] : in.items()) info.field(k)->read(a, v, ctx);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_EQ(a.speed, 4.5f);
    EXPECT_EQ(a.mood, Mood::Angry);
    EXPECT_EQ(a.stats.hits, 7);
    EXPECT_EQ(a.other.get(), &b);

    engine::WriteContext w;
    EXPECT_EQ(info.field("mood")->write(a, w), "Angry");
    EXPECT_EQ(info.field("other")->write(a, w), "B#Dummy");

    // Arguments go by position: 3 becomes attack and 0.25 becomes amount.
    std::vector<engine::Value> args{3, 0.25};
    std::string error;
    ASSERT_TRUE(info.operation("Damage")->invoke(b, args, error)) << error;
    EXPECT_EQ(b.damageTaken, 3);
    // A's event calls Reset on B, so B's damage falling from 3 to 0 shows that the event reached
    // the right component.
    a.onHit.invoke();
    EXPECT_EQ(b.damageTaken, 0);

    // A field's unit is described once and said by each of its errors.
    ctx.pointer = "/speed";
    EXPECT_EQ(info.field("speed")->unit, "units/s");
    info.field("speed")->read(a, "fast", ctx);
    info.field("speed")->read(a, 500, ctx);
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(ctx.errors[0], "/speed: expected a number (in units/s)");
    EXPECT_EQ(ctx.errors[1], "/speed: expected a number from 0 to 100 (the limit) (in units/s)");
    // A number out of range is reported and still stored, moved to the nearest limit: 500 became
    // 100.
    EXPECT_EQ(a.speed, 100.0f);
    EXPECT_EQ(info.field("mood")->unit, "");

    // A record's field says its unit too, in errors and in the record's parts.
    ctx.errors.clear();
    ctx.pointer = "";
    // With the pointer cleared, the record's own keys give the whole path, "/hits" and "/power".
    // The errors come out hits first although the JSON names power first.
    info.field("stats")->read(a, {{"power", "long"}, {"hits", "many"}}, ctx);
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(ctx.errors[0], "/hits: expected a whole number");
    EXPECT_EQ(ctx.errors[1], "/power: expected a number (in s)");
    const auto& parts = info.field("stats")->parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].name, "power");
    EXPECT_EQ(parts[1].type, "float");
    EXPECT_EQ(parts[1].unit, "s");
}

// A number outside an enumeration's names once went in as it was (and was
// dumped as that number); it is refused with the message of an unknown name.
TEST(Describe, EnumerationsRefuseNumbersOutsideTheirNames) {
    // Adding Dummy again is accepted, so each test can do it without depending on which test ran
    // earlier.
    auto& info = engine::TypeRegistry::global().add<Dummy>();
    engine::World world;
    auto& a = world.createObject("A").addComponent<Dummy>();
    TestContext ctx(world.activeScene());
    // A number within the names is valid. It also moves the mood off its default, so a refusal
    // below that reset the field to Calm would be noticed.
    info.field("mood")->read(a, 1, ctx);
    ASSERT_TRUE(ctx.errors.empty());
    EXPECT_EQ(a.mood, Mood::Angry);
    // One unknown name and the numbers just past both ends of the valid range 0 to 1.
    for (const engine::Json& bad : {engine::Json("Sleepy"), engine::Json(2), engine::Json(-1)}) {
        ctx.errors.clear();
        info.field("mood")->read(a, bad, ctx);
        ASSERT_EQ(ctx.errors.size(), 1u) << bad;
        // dump() would put quotes around a string, and the message shows the name without them.
        std::string shown = bad.is_string() ? bad.get<std::string>() : bad.dump();
        // Starts with a colon because ctx.pointer is still empty in this test.
        EXPECT_EQ(ctx.errors[0], ": unknown value '" + shown + "' (one of Calm, Angry)");
        EXPECT_EQ(a.mood, Mood::Angry);
    }
    std::string error;
    // The same rule holds for an operation's argument: the call is refused before SetMood can
    // store 42.
    std::vector<engine::Value> args{42};
    EXPECT_FALSE(info.operation("SetMood")->invoke(a, args, error));
    EXPECT_EQ(a.mood, Mood::Angry);
}

// A programmer's error stops a debug build where it happens.
TEST(Describe, AssertionsStopDebugBuilds) {
    // The macro gives back its condition, so it can be used inside an expression.
    EXPECT_TRUE(BB_ASSERT(1 + 1 == 2));
#ifndef NDEBUG
    // The statement runs in a child process, so the test itself survives. The expected text is a
    // regular expression, hence the escaped plus sign.
    EXPECT_DEATH(BB_ASSERT(1 + 1 == 3), "assertion failed: 1 \\+ 1 == 3");
    engine::Ref<Dummy> empty;
    EXPECT_DEATH(empty->Reset(), "assertion failed");
#endif
}

// Types without a name of their own once read their name from one shared
// buffer, so two of them compared equal; now such a type cannot be added to an
// object nor registered, and every added type answers with its own name.
class Unnamed : public engine::Component {};
// Has typeName only through its base, so it would answer "Dummy" for a different type.
class InheritsDummysName : public Dummy {};
class OtherNamed : public engine::Component {
    BB_COMPONENT(OtherNamed)
};
// True when the call compiles. This works only while addComponent refuses a type through a
// constraint on its declaration; a static_assert in its body would break the build here instead of
// giving false.
template <class T>
concept Addable = requires(engine::SceneObject& o) {
    o.addComponent<T>();
};
static_assert(!Addable<Unnamed>);
static_assert(!Addable<InheritsDummysName>);
static_assert(Addable<Dummy> && Addable<OtherNamed>);

TEST(Describe, EveryComponentTypeAnswersWithItsOwnName) {
    engine::World world;
    auto& o = world.createObject("A");
    // Both views are held and compared only after the second call, so a buffer shared between
    // types would show the later name in both.
    std::string_view dummy = o.addComponent<Dummy>().typeName();
    std::string_view other = o.addComponent<OtherNamed>().typeName();
    EXPECT_EQ(dummy, "Dummy");
    EXPECT_EQ(other, "OtherNamed");
}

// Two content types under one name, or one type with two fields or two
// operations of one name: content would silently reach only the first.
namespace first {
// This and the Twin below are distinct C++ types, but their registered name leaves out the
// namespace.
class Twin : public engine::Component {
    BB_COMPONENT(Twin)
};
void Twin::describe(engine::TypeBuilder<Twin>&) {}
}  // namespace first
namespace second {
class Twin : public engine::Component {
    BB_COMPONENT(Twin)
};
void Twin::describe(engine::TypeBuilder<Twin>&) {}
}  // namespace second

class TwoSpeeds : public engine::Component {
    BB_COMPONENT(TwoSpeeds)
public:
    float speed = 0, pace = 0;
};
void TwoSpeeds::describe(engine::TypeBuilder<TwoSpeeds>& t) {
    // One is a setting and the other runtime state, yet both kinds share one set of names.
    t.field("speed", &TwoSpeeds::speed).runtime("speed", &TwoSpeeds::pace);
}

class TwoResets : public engine::Component {
    BB_COMPONENT(TwoResets)
public:
    void Reset() {}
    void Clear() {}
};
void TwoResets::describe(engine::TypeBuilder<TwoResets>& t) {
    t.operation("Reset", &TwoResets::Reset).operation("Reset", &TwoResets::Clear);
}

// Returns the message of the refusal, or "accepted" when registration went through. Only
// logic_error is caught; any other exception escapes and fails the test.
std::string refusal(void (*registerInto)(engine::TypeRegistry&)) {
    engine::TypeRegistry registry;
    try {
        registerInto(registry);
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "accepted";
}

TEST(Describe, RegistryRefusesNameCollisionsNamingThem) {
    struct Case {
        void (*registerInto)(engine::TypeRegistry&);
        const char* message;
    };
    const Case cases[] = {
        {[](engine::TypeRegistry& r) {
             r.add<first::Twin>();
             r.add<second::Twin>();
         },
         "two component types are both named 'Twin'"},
        {[](engine::TypeRegistry& r) { r.add<TwoSpeeds>(); },
         "type 'TwoSpeeds' has two fields named 'speed'"},
        {[](engine::TypeRegistry& r) { r.add<TwoResets>(); },
         "type 'TwoResets' has two operations named 'Reset'"},
        {[](engine::TypeRegistry& r) {
             // The same type twice is no collision, unlike two types under one name.
             r.add<first::Twin>();
             r.add<first::Twin>();
         },
         "accepted"},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.registerInto), c.message);
}

}  // namespace
