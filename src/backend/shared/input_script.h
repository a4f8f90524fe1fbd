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

namespace backend {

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
    std::vector<ScriptEvent> events;  // in file order

    // False with one "FILE:LINE: message" per bad line.
    bool parse(std::string_view text, std::string fileName, std::vector<std::string>& errors);
    // Reads a regular file of at most kMaxScriptSize; `text` gets what was read.
    bool load(const std::string& path, std::vector<std::string>& errors,
              std::string* text = nullptr);
};

// Plays a script into the world at the start of each frame (the input
// phase), events of one frame in file order, before that frame's updates.
// A target that cannot be found (a virtual button no scene has, a UI button,
// an operation) is a logged error naming the line; the run goes on.
class ScriptedInput : public engine::FrameSystem {
public:
    ScriptedInput(engine::World& world, InputScript script);

    void runPhase(engine::FramePhase phase, engine::World& world) override;

private:
    struct Release {
        std::uint64_t frame;
        std::size_t event;
    };
    void apply(std::size_t index);
    void press(const ScriptEvent& e, bool down);
    void fail(const ScriptEvent& e, const std::string& message) const;

    engine::World& world_;
    InputScript script_;
    // Events by frame and by time (stable: file order among equals), each
    // with a cursor at the first not yet due.
    std::vector<std::size_t> byFrame_, bySeconds_;
    std::size_t nextByFrame_ = 0, nextBySeconds_ = 0;
    std::vector<std::size_t> due_;  // this frame's, in file order
    std::vector<Release> releases_;
};

}  // namespace backend
