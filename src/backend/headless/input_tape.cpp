/*
 * Records a session's input and frame times as lines of JSON and plays them back. Recorder writes
 * a header line, then one line per frame with its time and the events gathered since the last one.
 * Recording::load reads these lines into the header and a list of frames, and ReplayInput feeds
 * each frame's events to the world through applyTapeEvent. TapeEvent's toJson and fromJson must
 * agree on the layout, since one writes what the other reads.
 */
#include "backend/headless/input_tape.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_pointer_router.h"

namespace engine::headless {
namespace {

// Indexed by the numeric value of Kind, so the order must follow that enum. The names are what a
// tape stores: changing one makes existing tapes unreadable.
constexpr const char* kKindNames[] = {"keydown",   "keyup",  "pointerdown", "pointermove",
                                      "pointerup", "cancel", "releaseall",  "focus"};
constexpr int kFormat = 1;

}  // namespace

// The name comes first, then the values this kind needs: a pointer press is ["pointerdown", 0,
// 12.5, 40], for id 0 at x 12.5 and y 40, while a cancel is just ["cancel"].
nlohmann::json TapeEvent::toJson() const {
    nlohmann::json j = nlohmann::json::array({kKindNames[static_cast<int>(kind)]});
    switch (kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            j.push_back(name);
            break;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            j.push_back(id);
            j.push_back(position.x);
            j.push_back(position.y);
            break;
        case Kind::Focus:
            j.push_back(flag);
            break;
        case Kind::PointerCancel:
        case Kind::ReleaseAll:
            break;
    }
    return j;
}

// Reads back what toJson writes and is strict about it: the number of elements must be exact and
// each type must fit, so ["keydown"] or ["focus", 1] is refused. Once the kind is known, out is
// reset, so after a false result it may hold a half-filled event.
bool TapeEvent::fromJson(const nlohmann::json& j, TapeEvent& out) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    const std::string kind = j[0].get<std::string>();
    // Stays -1 when no name matches, which keeps an unknown name from being cast to a Kind.
    int k = -1;
    for (int i = 0; i < static_cast<int>(std::size(kKindNames)); ++i)
        if (kind == kKindNames[i]) k = i;
    if (k < 0) return false;
    out = {};
    out.kind = static_cast<Kind>(k);
    switch (out.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (j.size() != 2 || !j[1].is_string()) return false;
            out.name = j[1].get<std::string>();
            return true;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            if (j.size() != 4 || !j[1].is_number_integer() || !j[2].is_number() ||
                !j[3].is_number())
                return false;
            out.id = j[1].get<int>();
            out.position = {j[2].get<float>(), j[3].get<float>()};
            return true;
        case Kind::Focus:
            if (j.size() != 2 || !j[1].is_boolean()) return false;
            out.flag = j[1].get<bool>();
            return true;
        case Kind::PointerCancel:
        case Kind::ReleaseAll:
            return j.size() == 1;
    }
    return false;
}

// Keys go to the input state, pointers to the UI router and focus to the app. A cancel carries no
// id because it ends all pointers at once.
void applyTapeEvent(World& world, const TapeEvent& e) {
    switch (e.kind) {
        case TapeEvent::Kind::KeyDown:
            world.input().pressKey(e.name);
            break;
        case TapeEvent::Kind::KeyUp:
            world.input().releaseKey(e.name);
            break;
        case TapeEvent::Kind::PointerDown:
            world.system<UIPointerRouter>().pointerDown(e.id, e.position);
            break;
        case TapeEvent::Kind::PointerMove:
            world.system<UIPointerRouter>().pointerMove(e.id, e.position);
            break;
        case TapeEvent::Kind::PointerUp:
            world.system<UIPointerRouter>().pointerUp(e.id, e.position);
            break;
        case TapeEvent::Kind::PointerCancel:
            world.system<UIPointerRouter>().cancelAll();
            break;
        case TapeEvent::Kind::ReleaseAll:
            world.input().releaseAll();
            break;
        case TapeEvent::Kind::Focus:
            world.app().setFocused(e.flag);
            break;
    }
}

std::unique_ptr<Recorder> Recorder::open(const std::string& file, const RecordingHeader& header,
                                         std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write the recording " + file;
        return nullptr;
    }
    nlohmann::json h = {{"recording", kFormat},          {"seed", header.seed},
                        {"scene", header.scene},         {"sets", header.sets},
                        {"inputName", header.inputName}, {"inputScript", header.inputScript}};
    std::fprintf(out, "%s\n", h.dump().c_str());
    return std::unique_ptr<Recorder>(new Recorder(out));
}

Recorder::~Recorder() {
    if (out_) std::fclose(out_);
}

// Writes at the end of the frame, when its time and its events are both known. A quiet frame is
// just {"dt":0.016}, for instance; the "e" key is left out and load accepts that.
void Recorder::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::EndOfFrame || !out_) return;
    // %.17g keeps every bit of the double, so the replay's clocks match.
    std::fprintf(out_, "{\"dt\":%.17g", world.time().unscaledDeltaTimeD());
    if (!pending_.empty()) {
        nlohmann::json events = nlohmann::json::array();
        for (const auto& e : pending_) events.push_back(e.toJson());
        std::fprintf(out_, ",\"e\":%s", events.dump().c_str());
        // Without this, the same events would be written again with the next frame.
        pending_.clear();
    }
    std::fputs("}\n", out_);
    // Flushed every frame, so finished frames have left the program's buffer if it dies later.
    std::fflush(out_);
}

// Goes on after a bad frame line so that one pass reports the rest as well. The result is false if
// errors holds anything, including entries the caller put there before; the frames are then
// incomplete and should not be played.
bool Recording::load(const std::string& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) {
        errors.push_back(file + ": cannot read the recording");
        return false;
    }
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        errors.push_back(file + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const nlohmann::json::exception& e) {
            fail(std::string("not JSON (") + e.what() + ")");
            continue;
        }
        if (number == 1) {
            // The seed must be a whole number of zero or more, so -1 and 1.5 are refused. A wrong
            // header ends the load at once, as the following lines would mean nothing.
            if (!j.is_object() || j.value("recording", 0) != kFormat || !j.contains("seed") ||
                !j["seed"].is_number_unsigned() || !j.contains("scene") ||
                !j["scene"].is_string()) {
                fail("not a recording of this game (header missing or of another version)");
                return false;
            }
            header.seed = j["seed"].get<std::uint64_t>();
            header.scene = j["scene"].get<std::string>();
            if (j.contains("sets") && j["sets"].is_array())
                for (const auto& s : j["sets"])
                    if (s.is_string()) header.sets.push_back(s.get<std::string>());
            // Absent input fields become empty strings; sets is optional too, and its entries that
            // are not strings are skipped.
            header.inputName = j.value("inputName", std::string());
            header.inputScript = j.value("inputScript", std::string());
            continue;
        }
        Frame frame;
        if (!j.is_object() || !j.contains("dt") || !j["dt"].is_number() ||
            j["dt"].get<double>() <= 0) {
            fail("a frame needs a positive \"dt\"");
            continue;
        }
        frame.frameTime = j["dt"].get<double>();
        if (j.contains("e")) {
            if (!j["e"].is_array()) {
                fail("\"e\" must be a list of events");
                continue;
            }
            for (const auto& e : j["e"]) {
                TapeEvent ev;
                if (!TapeEvent::fromJson(e, ev)) {
                    fail("bad event " + e.dump());
                    continue;
                }
                // The order within the list is kept, since a press and its release may fall in one
                // frame.
                frame.events.push_back(std::move(ev));
            }
        }
        frames.push_back(std::move(frame));
    }
    // Still 0 only if not even one line could be read.
    if (number == 0) fail("empty recording");
    return errors.empty();
}

void ReplayInput::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    // The count is already 1 in the first frame's input phase, so that frame takes entry 0. A
    // count of 0 would wrap to a huge index, which the next check turns away, as it does frames
    // past the end of the tape.
    std::uint64_t index = world.time().frameCount() - 1;
    if (index >= recording_.frames.size()) return;
    for (const auto& e : recording_.frames[index].events) applyTapeEvent(world, e);
}

}  // namespace engine::headless
