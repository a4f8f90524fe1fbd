#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/frame_system.h"

namespace engine {
class World;
}

namespace backend {

// One input change a backend made: what a recording keeps and a replay
// makes again, in the same frame and order.
struct TapeEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        ReleaseAll,
        Focus
    };
    Kind kind = Kind::KeyDown;
    std::string name;  // key name
    int id = 0;        // pointer id
    glm::vec2 position{0.0f};
    bool flag = false;  // focus gained

    nlohmann::json toJson() const;
    static bool fromJson(const nlohmann::json& j, TapeEvent& out);
};

// Makes the change in the world: keys on Input, pointers on the UI router,
// focus on the application.
void applyTapeEvent(engine::World& world, const TapeEvent& event);

// What a recording starts with: enough to start the same fight again.
struct RecordingHeader {
    std::uint64_t seed = 1;
    std::string scene;
    std::vector<std::string> sets;
    std::string inputName;    // the scripted input's file name, for messages
    std::string inputScript;  // its text; empty when none
    // The bot that played (--bot), empty when none: it presses its keys
    // itself, so a replay runs it again, from the same seed.
    std::string bot;
    bool botReplay = false;
    // The player's control bindings that differ from the defaults, as the
    // settings keep them ("key.Block" -> scancode): a replay presses the
    // recorded keys, so it plays them with the same bindings.
    std::map<std::string, int> bindings;

    // The world's bindings into `bindings`, and back (bad values are put
    // back to the defaults with a log line, as from the settings file).
    void takeBindings(engine::World& world);
    void applyBindings(engine::World& world) const;
};

// A recorded run: one line of JSON for the header, then one per frame with
// its unscaled frame time and the input events the backend delivered.
// Frame times are written with full precision so a replay steps identically.
class Recorder : public engine::FrameSystem {
public:
    // Null when the file cannot be written (error set).
    static std::unique_ptr<Recorder> open(const std::string& file, const RecordingHeader& header,
                                          std::string& error);
    ~Recorder() override;

    void event(const TapeEvent& e) { pending_.push_back(e); }
    void runPhase(engine::FramePhase phase, engine::World& world) override;

private:
    explicit Recorder(std::FILE* out) : out_(out) {}
    std::FILE* out_;
    std::vector<TapeEvent> pending_;
};

struct Recording {
    // Hours of play; a longer file is refused rather than read into memory.
    static constexpr std::uintmax_t kMaxRecordingSize = 256u << 20;

    RecordingHeader header;
    struct Frame {
        double frameTime = 0;
        std::vector<TapeEvent> events;
    };
    std::vector<Frame> frames;

    // False with one "FILE:LINE: message" per problem: a header field of the
    // wrong type, a frame time outside (0, Time::kMaxFrameTime], a bad event.
    bool load(const std::string& file, std::vector<std::string>& errors);
};

// Plays a recording's input into the world at the start of each frame.
class ReplayInput : public engine::FrameSystem {
public:
    explicit ReplayInput(const Recording& recording) : recording_(recording) {}
    void runPhase(engine::FramePhase phase, engine::World& world) override;

private:
    const Recording& recording_;
};

}  // namespace backend
