#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/frame_system.h"

namespace engine {
class World;
}

namespace engine::headless {

// Scripted input, one event per line:
//   AT ACTION TARGET [ARGUMENTS...]     # comment
// AT: a frame number (120) or seconds of unscaled time (@2.5). ACTION:
// down / up / tap (down, then up one frame later) with a key name (Z, Space,
// Escape ...) or vb:NAME for a virtual button; click with the path of a UI
// button's object; call with PATH#TYPE.OPERATION and its arguments as JSON
// literals. A path or address with spaces is written as a JSON string.
struct ScriptEvent {
    enum class Action { Down, Up, Tap, Click, Call };
    int line = 0;
    bool atSeconds = false;
    std::uint64_t frame = 0;
    double seconds = 0;
    Action action = Action::Down;
    std::string target;
    bool virtualButton = false;
    std::vector<nlohmann::json> arguments;
};

struct InputScript {
    // Far beyond any hand-written or generated script; keeps /dev/zero out.
    static constexpr std::uintmax_t kMaxScriptSize = 16u << 20;

    std::string file;
    std::vector<ScriptEvent> events;

    // False with one "FILE:LINE: message" per bad line.
    bool parse(std::string_view text, std::string fileName, std::vector<std::string>& errors);
    // Reads a regular file of at most kMaxScriptSize; `text` gets what was read.
    bool load(const std::string& path, std::vector<std::string>& errors,
              std::string* text = nullptr);
};

// Plays a script into the world at the start of each frame (the input
// phase), events of one frame in file order, before that frame's updates.
// A target that cannot be found is a logged error; the run goes on.
class ScriptedInput : public FrameSystem {
public:
    ScriptedInput(World& world, InputScript script);

    void runPhase(FramePhase phase, World& world) override;

private:
    struct Release {
        std::uint64_t frame;
        std::size_t event;
    };
    bool due(const ScriptEvent& e) const;
    void apply(std::size_t index);
    void press(const ScriptEvent& e, bool down);

    World& world_;
    InputScript script_;
    std::vector<bool> applied_;
    std::size_t firstPending_ = 0;
    std::vector<Release> releases_;
};

}  // namespace engine::headless
