/*
 * Writes a run's input to a file as JSON lines and plays such a file back. Recorder::open writes
 * the header, event() queues input, and runPhase turns the queue into one line at the end of the
 * frame. Recording::load reads the lines back through readHeader and readFrame, which check types
 * before they convert values. ReplayInput then picks the frame that matches the world's frame
 * count and passes its events to applyTapeEvent; it delivers input only and does not set the
 * recorded frame time.
 */
#include "backend/shared/input_tape.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_pointer_router.h"

namespace backend {

using namespace engine;
namespace {

// Indexed by TapeEvent::Kind, so the order must match the enum: toJson looks a name up by the
// enum's value and fromJson casts the found index back. The names are part of the file format, so
// renaming one makes existing recordings fail to load.
constexpr const char* kKindNames[] = {"keydown",   "keyup",  "pointerdown", "pointermove",
                                      "pointerup", "cancel", "releaseall",  "focus"};
constexpr int kFormat = 1;
constexpr std::int64_t kMaxPointerId = 1 << 20;
constexpr double kMaxPointerCoordinate = 1e6;

}  // namespace

// An array with the kind's name first, then only the values that kind uses: a press of Space gives
// ["keydown","Space"], a cancel gives ["cancel"]. fromJson must mirror any change made here.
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

// Checks the shape toJson writes: an unknown kind, an extra element or a wrong type gives false.
// `out` is reset once the kind is known, so after a failure it may hold a half-filled event and
// must not be used.
bool TapeEvent::fromJson(const nlohmann::json& j, TapeEvent& out) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    const std::string kind = j[0].get<std::string>();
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
            // The integer test comes before get, which would otherwise turn an id of 1.5 into 1
            // without complaint.
            if (j.size() != 4 || !j[1].is_number_integer() || !j[2].is_number() ||
                !j[3].is_number())
                return false;
            // Window coordinates: finite and well inside a float.
            if (j[1].get<std::int64_t>() < 0 || j[1].get<std::int64_t>() > kMaxPointerId ||
                !(std::abs(j[2].get<double>()) <= kMaxPointerCoordinate) ||
                !(std::abs(j[3].get<double>()) <= kMaxPointerCoordinate))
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

// Goes through a temporary Settings because the bindings save and load in that form. The map is
// cleared first, so no entry from an earlier call survives.
void RecordingHeader::takeBindings(World& world) {
    Settings kept;  // in memory only
    world.input().bindings().save(kept);
    bindings.clear();
    for (const auto& [key, code] : kept.values()) bindings[key] = code;
}

void RecordingHeader::applyBindings(World& world) const {
    Settings recorded;
    for (const auto& [key, code] : bindings) recorded.setInt(key, code);
    world.input().bindings().load(recorded);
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
    if (!header.bindings.empty()) h["bindings"] = header.bindings;
    if (!header.bot.empty()) {
        h["bot"] = header.bot;
        h["botReplay"] = header.botReplay;
    }
    // dump escapes line breaks inside strings, so even an input script of many lines leaves the
    // header on one line.
    std::fprintf(out, "%s\n", h.dump().c_str());
    // The constructor is private, so std::make_unique could not reach it. From here the Recorder
    // owns the file and closes it in its destructor.
    return std::unique_ptr<Recorder>(new Recorder(out));
}

Recorder::~Recorder() {
    if (out_) std::fclose(out_);
}

// Waits for the end of the frame so that the input queued during it shares a line with its frame
// time. A frame without input still writes a line, such as {"dt":0.25}, because a replay finds
// frames by their position.
void Recorder::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::EndOfFrame || !out_) return;
    // %.17g keeps every bit of the double, so the replay's clocks match.
    std::fprintf(out_, "{\"dt\":%.17g", world.time().unscaledDeltaTimeD());
    if (!pending_.empty()) {
        nlohmann::json events = nlohmann::json::array();
        for (const auto& e : pending_) events.push_back(e.toJson());
        std::fprintf(out_, ",\"e\":%s", events.dump().c_str());
        pending_.clear();
    }
    std::fputs("}\n", out_);
    // Flushed per frame, so a run that stops abruptly still leaves its finished frames in the
    // file.
    std::fflush(out_);
}

namespace {

// Reads the header's fields by name and type; false with `why` naming the
// first field that is missing or of the wrong type.
bool readHeader(const nlohmann::json& j, RecordingHeader& header, std::string& why) {
    if (!j.is_object() || !j.contains("recording")) {
        why = "not a recording of this game (no header)";
        return false;
    }
    const auto& format = j["recording"];
    // Checked before the other fields, so a file of another format is reported as such and not as
    // one with a missing field.
    if (!format.is_number_integer() || format.get<std::int64_t>() != kFormat) {
        why = "a recording of another version (\"recording\" is " + format.dump() +
              ", this game reads " + std::to_string(kFormat) + ")";
        return false;
    }
    auto wrong = [&](const char* key, const char* what) {
        why = std::string("header field \"") + key + "\" must be " + what;
        return false;
    };
    // The parser stores whole numbers without a minus sign as unsigned, so 7 passes while -1 and
    // 7.0 do not.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned())
        return wrong("seed", "a whole number 0 or above");
    header.seed = j["seed"].get<std::uint64_t>();
    if (!j.contains("scene") || !j["scene"].is_string()) return wrong("scene", "a text");
    header.scene = j["scene"].get<std::string>();
    if (j.contains("sets")) {
        if (!j["sets"].is_array()) return wrong("sets", "a list of texts");
        for (const auto& set : j["sets"]) {
            if (!set.is_string()) return wrong("sets", "a list of texts");
            header.sets.push_back(set.get<std::string>());
        }
    }
    if (j.contains("bindings")) {
        const auto& b = j["bindings"];
        if (!b.is_object()) return wrong("bindings", "an object of whole numbers");
        for (const auto& [key, code] : b.items()) {
            if (!code.is_number_integer() || std::abs(code.get<std::int64_t>()) > 1000)
                return wrong("bindings", "an object of whole numbers");
            header.bindings[key] = code.get<int>();
        }
    }
    if (j.contains("botReplay")) {
        if (!j["botReplay"].is_boolean()) return wrong("botReplay", "true or false");
        header.botReplay = j["botReplay"].get<bool>();
    }
    for (auto [key, field] :
         {std::pair{"inputName", &header.inputName}, std::pair{"inputScript", &header.inputScript},
          std::pair{"bot", &header.bot}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) return wrong(key, "a text");
        *field = j[key].get<std::string>();
    }
    return true;
}

// One frame line: {"dt": seconds, "e": [events]}.
bool readFrame(const nlohmann::json& j, Recording::Frame& frame, std::string& why) {
    if (!j.is_object() || !j.contains("dt") || !j["dt"].is_number() ||
        !(j["dt"].get<double>() > 0 && j["dt"].get<double>() <= Time::kMaxFrameTime)) {
        why = "a frame needs a positive \"dt\" of at most " +
              std::to_string(static_cast<int>(Time::kMaxFrameTime)) + " second (the limit of --dt)";
        return false;
    }
    frame.frameTime = j["dt"].get<double>();
    // Recorder leaves "e" out of a frame without input, so its absence is normal.
    if (!j.contains("e")) return true;
    if (!j["e"].is_array()) {
        why = "\"e\" must be a list of events";
        return false;
    }
    for (const auto& e : j["e"]) {
        TapeEvent ev;
        if (!TapeEvent::fromJson(e, ev)) {
            why = "bad event " + e.dump();
            return false;
        }
        frame.events.push_back(std::move(ev));
    }
    return true;
}

}  // namespace

// Adds to header.sets and frames without clearing them, and returns errors.empty(): start with a
// fresh Recording and an empty error list.
bool Recording::load(const std::string& file, std::vector<std::string>& errors) {
    std::string text, why;
    if (!readTextFile(file, kMaxRecordingSize, text, why)) {
        errors.push_back(file + ": recording " + why);
        return false;
    }
    int number = 0;
    auto fail = [&](const std::string& message) {
        errors.push_back(file + ":" + std::to_string(number) + ": " + message);
    };
    std::size_t pos = 0;
    // A final line break does not count as one more line: "a\nb\n" has 4 characters, the second
    // line ends at 3, pos becomes 4 and the loop stops with number at 2.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        ++number;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const nlohmann::json::exception& e) {
            fail(std::string("not JSON (") + e.what() + ")");
            if (number == 1) return false;
            continue;
        }
        if (number == 1) {
            if (!readHeader(j, header, why)) {
                fail(why);
                return false;
            }
            continue;
        }
        Frame frame;
        if (!readFrame(j, frame, why)) {
            fail(why);
            continue;
        }
        frames.push_back(std::move(frame));
    }
    if (number == 0) fail("empty recording");
    return errors.empty();
}

void ReplayInput::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    // Count 1 takes frames[0]. A count of 0 would wrap to the largest value, which the size test
    // turns away just as it does frames past the end of the recording.
    std::uint64_t index = world.time().frameCount() - 1;
    if (index >= recording_.frames.size()) return;
    for (const auto& e : recording_.frames[index].events) applyTapeEvent(world, e);
}

}  // namespace backend
