
/*
 * Reads a text script of timed input and plays it into the world. InputScript::parse splits the
 * text into lines, tokenize and parseLine turn them into ScriptEvents, and a bad line is reported
 * with its number while the rest is still read. ScriptedInput keeps two sorted lists of indexes
 * into those events, one by frame and one by seconds. In the Input phase, runPhase first lets go
 * of earlier taps, then gathers what has come due and applies it in file order. Failures met while
 * playing are logged and do not stop the script.
 */
#include "backend/shared/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/content/member_address.h"
#include "engine/core/json_depth.h"
#include "engine/core/key_names.h"
#include "engine/core/log.h"
#include "engine/core/parse_real.h"
#include "engine/core/text_file.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"

namespace backend {

using namespace engine;
namespace {

// Whitespace-separated tokens; a JSON string, list or object stays one token
// whatever it holds. A '#' that starts a token starts a comment.
bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i == n || line[i] == '#') break;
        std::size_t start = i;
        int depth = 0;
        bool inString = false;
        for (; i < n; ++i) {
            char c = line[i];
            if (inString) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string. A backslash at the end of the line leaves inString set, and the line is
                // refused below.
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                // A stray closing bracket takes depth below zero; the token still ends at the next
                // space, and the check after the loop refuses it.
                --depth;
            } else if (depth <= 0 && std::isspace(static_cast<unsigned char>(c))) {
                break;
            }
        }
        if (inString || depth != 0) {
            error = "unterminated text, list or object";
            return false;
        }
        out.emplace_back(line.substr(start, i - start));
    }
    return true;
}

// "120" is a frame and "@1.5" is seconds. The whole token has to be consumed, so "12x" fails, as
// do "-1" and a lone "@".
bool parseTime(const std::string& token, ScriptEvent& e) {
    if (token.size() > 1 && token[0] == '@') {
        const char* first = token.data() + 1;
        const char* last = token.data() + token.size();
        double s = 0;
        auto [ptr, ec] = engine::parseReal(first, last, s);
        if (ec != std::errc() || ptr != last || !std::isfinite(s) || s < 0) return false;
        e.atSeconds = true;
        e.seconds = s;
        return true;
    }
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), e.frame);
    return ec == std::errc() && ptr == token.data() + token.size() && !token.empty();
}

// A path or address, plain or as a JSON string.
bool unquote(const std::string& token, std::string& out) {
    if (token.empty() || token[0] != '"') {
        out = token;
        return true;
    }
    try {
        auto j = nlohmann::json::parse(token);
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        // Quoted text can be empty where a plain token from tokenize cannot, so that case is
        // refused here.
        return !out.empty();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool isNameToken(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The keys and pad buttons the window presses, by the names Input reads.
bool isKnownKey(std::string_view name) {
    return engine::keyScancode(name) != engine::kNoCode ||
           engine::padButton(name) != engine::kNoCode;
}

bool parseLine(const std::vector<std::string>& tokens, ScriptEvent& e, std::string& error) {
    if (tokens.size() < 2) {
        error = "expected AT ACTION TARGET";
        return false;
    }
    if (!parseTime(tokens[0], e)) {
        error = "'" + tokens[0] + "' is not a frame number or @seconds";
        return false;
    }
    const std::string& action = tokens[1];
    if (action == "down" || action == "up" || action == "tap") {
        e.action = action == "down" ? ScriptEvent::Action::Down
                   : action == "up" ? ScriptEvent::Action::Up
                                    : ScriptEvent::Action::Tap;
        if (tokens.size() != 3) {
            error = action + " takes one key name or vb:NAME";
            return false;
        }
        std::string_view target = tokens[2];
        e.virtualButton = target.starts_with("vb:");
        // What is left after the prefix must still be a name, so a bare "vb:" fails the next
        // check.
        if (e.virtualButton) target.remove_prefix(3);
        if (!isNameToken(target)) {
            error = "'" + tokens[2] + "' is not a key name or vb:NAME";
            return false;
        }
        // Virtual button names are not checked here, since they depend on the scene; press looks
        // them up when the event runs.
        if (!e.virtualButton && !isKnownKey(target)) {
            error = "unknown key '" + tokens[2] +
                    "' (A-Z, 0-9, F1-F24, Space, Escape, Return, Tab, Backspace, Delete, Up, "
                    "Down, Left, Right ..., PadA, PadB, PadStart, PadLB, PadLT ...; a virtual "
                    "button is vb:NAME)";
            return false;
        }
        e.target = std::string(target);
        return true;
    }
    if (action == "click") {
        e.action = ScriptEvent::Action::Click;
        if (tokens.size() != 3 || !unquote(tokens[2], e.target)) {
            error = "click takes the path of one UI button's object";
            return false;
        }
        return true;
    }
    if (action == "call") {
        e.action = ScriptEvent::Action::Call;
        MemberAddress address;
        // The tests stop at the first that fails and only address.parse is given `error`, so a
        // missing or badly quoted target gets the general message.
        if (tokens.size() < 3 || !unquote(tokens[2], e.target) || !address.parse(e.target, error)) {
            if (error.empty()) error = "call takes PATH#TYPE.OPERATION and its arguments";
            return false;
        }
        for (std::size_t i = 3; i < tokens.size(); ++i) {
            // Depth is measured on the raw text, before parse builds the value. Arguments start at
            // token 3, so i - 2 numbers them from 1.
            if (jsonNestsDeeperThan(tokens[i], kMaxJsonDepth)) {
                error = "argument " + std::to_string(i - 2) + " is " + jsonTooDeep();
                return false;
            }
            try {
                e.arguments.push_back(nlohmann::json::parse(tokens[i]));
            } catch (const nlohmann::json::exception&) {
                error = "argument '" + tokens[i] + "' is not a JSON literal";
                return false;
            }
        }
        return true;
    }
    error = "unknown action '" + action + "' (down, up, tap, click or call)";
    return false;
}

}  // namespace

bool InputScript::parse(std::string_view text, std::string fileName,
                        std::vector<std::string>& errors) {
    file = std::move(fileName);
    events.clear();
    bool ok = true;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With `<=`, empty text and text ending in a newline give one last empty line, which yields no
    // event. For "a\n", pos goes 0, 2, 3 and the loop ends.
    while (pos <= text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> tokens;
        std::string error;
        ScriptEvent e;
        e.line = lineNumber;
        if (!tokenize(line, tokens, error) || (!tokens.empty() && !parseLine(tokens, e, error))) {
            errors.push_back(file + ":" + std::to_string(lineNumber) + ": " + error);
            ok = false;
            // The half-filled event is dropped with its line; good lines stay in `events` even
            // when the result is false.
            continue;
        }
        if (!tokens.empty()) events.push_back(std::move(e));
    }
    return ok;
}

bool InputScript::load(const std::string& path, std::vector<std::string>& errors,
                       std::string* text) {
    std::string read, why;
    if (!readTextFile(path, kMaxScriptSize, read, why)) {
        errors.push_back(path + ": input script " + why);
        return false;
    }
    bool ok = parse(read, path, errors);
    // Moved only after parse, which reads it through a view. The caller gets the text even when
    // parsing failed, but not when reading did.
    if (text) *text = std::move(read);
    return ok;
}

ScriptedInput::ScriptedInput(World& world, InputScript script)
    : world_(world), script_(std::move(script)) {
    // The lists hold indexes, which double as file order when runPhase sorts them, so
    // script_.events must not be reordered from here on.
    for (std::size_t i = 0; i < script_.events.size(); ++i)
        (script_.events[i].atSeconds ? bySeconds_ : byFrame_).push_back(i);
    const auto& events = script_.events;
    std::stable_sort(byFrame_.begin(), byFrame_.end(), [&](std::size_t a, std::size_t b) {
        return events[a].frame < events[b].frame;
    });
    std::stable_sort(bySeconds_.begin(), bySeconds_.end(), [&](std::size_t a, std::size_t b) {
        return events[a].seconds < events[b].seconds;
    });
    // An event is applied once and a tap adds one release, so neither list outgrows the event
    // count and playing does not reallocate them.
    due_.reserve(events.size());
    releases_.reserve(events.size());
}

void ScriptedInput::fail(const ScriptEvent& e, const std::string& message) const {
    Log::error("input " + script_.file + ":" + std::to_string(e.line) + ": " + message);
}

void ScriptedInput::press(const ScriptEvent& e, bool down) {
    Input& input = world_.input();
    if (!e.virtualButton) {
        down ? input.pressKey(e.target) : input.releaseKey(e.target);
        return;
    }
    // Through the on-screen button when the scene has one, so a disabled
    // touch receiver blocks a scripted tap as it blocks a finger.
    VirtualButton* button = nullptr;
    bool known = false;
    for (VirtualButton* vb : world_.components<VirtualButton>()) {
        if (vb->buttonName != e.target) continue;
        known = true;
        // Several buttons may share a name; the first active one is used.
        if (vb->isActiveAndEnabled()) {
            button = vb;
            break;
        }
    }
    // Only a press reports an unknown name. A release still goes on to Input, so a tap's release
    // is sent even if the scene has since lost the button.
    if (!known && down) {
        fail(e, "no virtual button '" + e.target + "' in the scene");
        return;
    }
    if (button)
        down ? button->press() : button->release();
    else
        down ? input.pressButton(e.target) : input.releaseButton(e.target);
}

void ScriptedInput::apply(std::size_t index) {
    const ScriptEvent& e = script_.events[index];
    switch (e.action) {
        case ScriptEvent::Action::Down:
            press(e, true);
            break;
        case ScriptEvent::Action::Up:
            press(e, false);
            break;
        case ScriptEvent::Action::Tap:
            press(e, true);
            // A tap at frame 10 is due for release at frame 11, so the key stays down from this
            // Input phase to the next.
            releases_.push_back({world_.time().frameCount() + 1, index});
            break;
        case ScriptEvent::Action::Click: {
            SceneObject* object = findWorldObject(world_, e.target);
            UIButton* button = object ? object->getComponent<UIButton>() : nullptr;
            if (!button)
                fail(e, "no UI button at '" + e.target + "'");
            else
                button->click();
            break;
        }
        case ScriptEvent::Action::Call: {
            std::string error;
            if (!callOperation(world_, e.target, e.arguments, error)) fail(e, error);
            break;
        }
    }
}

void ScriptedInput::runPhase(FramePhase phase, World&) {
    if (phase != FramePhase::Input) return;
    const std::uint64_t frame = world_.time().frameCount();
    // One pass, the ones still waiting kept in order: erasing each as it was
    // released made a frame of many taps quadratic.
    std::size_t waiting = 0;
    // Releases come before new events, so a key tapped at frames 10 and 11 goes up and then down
    // again at 11, and the second tap is not undone by the first one's release.
    for (const Release& r : releases_) {
        if (r.frame <= frame)
            press(script_.events[r.event], false);
        else
            releases_[waiting++] = r;
    }
    releases_.resize(waiting);
    const auto& events = script_.events;
    // The small addition keeps rounding from pushing "@0.5" to the next frame when the clock falls
    // just short of it.
    const double now = world_.time().unscaledTime() + Time::kTimeEpsilon;
    due_.clear();
    // `<=` also picks up events whose frame has already passed, and the cursor moves on so that
    // none runs twice.
    while (nextByFrame_ < byFrame_.size() && events[byFrame_[nextByFrame_]].frame <= frame)
        due_.push_back(byFrame_[nextByFrame_++]);
    while (nextBySeconds_ < bySeconds_.size() && events[bySeconds_[nextBySeconds_]].seconds <= now)
        due_.push_back(bySeconds_[nextBySeconds_++]);
    // Restores script order across the two lists. If the first two events are "@0.5 down A" and
    // "30 up A" and both are due now, due_ holds 1, 0 and is sorted to 0, 1, so A goes down before
    // it goes up.
    std::sort(due_.begin(), due_.end());
    for (std::size_t i : due_) apply(i);
}

}  // namespace backend
