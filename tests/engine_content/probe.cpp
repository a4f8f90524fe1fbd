/*
 * Ties the test components' members to the names content uses for them, and builds scenes from
 * JSON text. buildFromText registers the types before it parses and builds, and gathers the errors
 * of both stages in one result.
 */
#include "probe.h"

#include "engine/content/scene_loader.h"
#include "engine/core/world.h"

// Names stand in enumerator order, so the number 2 in content means "Bored".
BB_ENUM_NAMES(Mood, "Calm", "Angry", "Bored");

void Sprites::describe(engine::RecordBuilder<Sprites>& r) {
    // unit() belongs to the field just before it: "size" is in px, "hits" has no unit.
    r.field("hits", &Sprites::hits).field("size", &Sprites::size).unit("px");
    r.field("names", &Sprites::names);
}

void Probe::describe(engine::TypeBuilder<Probe>& t) {
    t.section("SETTINGS")
        .field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .unit("units/s")
        .field("label", &Probe::label)
        .field("mood", &Probe::mood);
    t.section("SHAPE").field("v2", &Probe::v2).field("v3", &Probe::v3).field("tint", &Probe::tint);
    t.field("list", &Probe::list).field("triple", &Probe::triple).field("moods", &Probe::moods);
    t.section("LINKS")
        .field("target", &Probe::target)
        .field("other", &Probe::other)
        .field("spawn", &Probe::spawn)
        .field("onHit", &Probe::onHit)
        .field("sprites", &Probe::sprites);
    // Declared apart from the settings as state, yet a scene can set it and the dump shows it.
    t.runtime("health", &Probe::health);
    t.operation("Damage", &Probe::Damage).operation("Ping", &Probe::Ping);
}

void Actor::describe(engine::TypeBuilder<Actor>& t) {
    t.field("anim", &Actor::anim);
    t.animatorContract("anim", &Actor::anim, {"Arms.Idle"}, {"Block"});
}

void Guard::describe(engine::TypeBuilder<Guard>& t) {
    // The last text ends the error for an unset reference: "required field 'watched' is not set:
    // nothing is watched".
    t.required("watched", &Guard::watched, "nothing is watched").field("alarms", &Guard::alarms);
}

void Switcher::describe(engine::TypeBuilder<Switcher>& t) {
    t.field("next", &Switcher::next);
}

void Switcher::onUpdate() {
    if (next.empty()) return;
    auto& loader = world().system<engine::SceneLoader>();
    loader.loadScene(next);
    // Read in the same update as the request, so a test can see which scene was active at that
    // moment.
    sceneDuringFrame = loader.activeSceneName();
}

// Runs again with each buildFromText; adding a type that is already registered is accepted.
void registerProbe() {
    engine::TypeRegistry::global().add<Switcher>();
    engine::TypeRegistry::global().add<Probe>();
    engine::TypeRegistry::global().add<Actor>();
    engine::TypeRegistry::global().add<Guard>();
}

std::unique_ptr<engine::Scene> buildFromText(const std::string& text, engine::BuildResult& result,
                                             engine::AssetStore* assets, const std::string& file) {
    registerProbe();
    auto doc = engine::parseContent(text, file, result.errors);
    // The parser has already put its reason in result.errors.
    if (!doc) return nullptr;
    engine::BuildEnv env;
    env.assets = assets;
    // Static because env keeps only a pointer to the list.
    static const std::vector<std::string> layers = {"Default", "Boss", "Player", "UI"};
    env.layers = &layers;
    return engine::buildScene(*doc, file, "TEST", -1, env, result);
}
