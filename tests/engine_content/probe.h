#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/content/template.h"
#include "engine/core/describe.h"
#include "engine/core/scene_event.h"

// A component with a field of every kind content can set, for the content tests.
enum class Mood { Calm, Angry, Bored };

struct Sprites {
    int hits = 0;
    glm::vec2 size{0.0f};
    std::vector<std::string> names;
    static void describe(engine::RecordBuilder<Sprites>& r);
};

class Probe : public engine::Component {
    BB_COMPONENT(Probe)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    engine::Color tint{};
    std::vector<float> list;
    std::array<int, 3> triple{};
    std::vector<Mood> moods;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Probe> other;
    engine::Asset<engine::Template> spawn;
    engine::SceneEvent onHit;
    Sprites sprites;
    int health = 10;  // runtime state

    // Not described: what the hooks saw.
    float speedAtCreate = -1;
    int pings = 0;

    void Damage(int attack, float amount) { health -= attack + static_cast<int>(amount); }
    void Ping() { ++pings; }

protected:
    void onCreate() override { speedAtCreate = speed; }
};

// Declares that the Probe in `anim` must hold a state, as fighters do of
// their animators.
class Actor : public engine::Component {
    BB_COMPONENT(Actor)
public:
    engine::Ref<Probe> anim;
};

// Cannot do without the Probe it watches: a required reference.
class Guard : public engine::Component {
    BB_COMPONENT(Guard)
public:
    engine::Ref<Probe> watched;
    int alarms = 0;
};

// Asks for a load from inside an update, as menus and the loading screen do.
class Switcher : public engine::Component {
    BB_COMPONENT(Switcher)
public:
    std::string next;
    // The active scene just after the last request (outlives the scene).
    static inline std::string sceneDuringFrame;

protected:
    void onUpdate() override;
};

// Registers Probe, Actor, Guard and Switcher.
void registerProbe();

// Builds a scene from JSON text; parse errors land in result.errors too.
std::unique_ptr<engine::Scene> buildFromText(const std::string& text, engine::BuildResult& result,
                                             engine::AssetStore* assets = nullptr,
                                             const std::string& file = "scenes/TEST.json");

// This folder's data/ (the build's BOSSBRAWL_TEST_DATA names the parent folder's).
inline std::filesystem::path testData() {
    return std::filesystem::path(__FILE__).parent_path() / "data";
}
