#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the application around it.
class Application {
public:
    using UrlOpener = std::function<void(const std::string&)>;

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Seconds before the screen may sleep; kNeverSleep keeps it awake.
    static constexpr int kNeverSleep = -1;
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    // Opens an http or https address in the user's browser. Only a
    // well-formed one: "http(s)://HOST[:PORT][/PATH][?QUERY][#FRAGMENT]", the
    // host dot-separated letters, digits and hyphens, the rest letters,
    // digits, "-._~/?=:@!*+," and %XX escapes. Anything else (other schemes,
    // a user part, spaces, control or non-ASCII characters, ; $ | & < > and
    // quotes) is refused with a logged error and false. The address never
    // passes through a shell.
    bool openUrl(std::string_view url);
    static bool isSafeUrl(std::string_view url);
    // The backend's way to open an address; without one the request is only recorded.
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Whether the window has the player's attention; the fight pauses when
    // it is lost. Always true headless.
    bool focused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }
    // Gamepads pulled out so far this run: the fight pauses on a new one,
    // as when the window loses focus.
    std::uint64_t padsLost() const { return padsLost_; }
    void padLost() { ++padsLost_; }

    // No player at the controls (headless runs): a screen that can never go
    // on quits instead of waiting.
    bool unattended() const { return unattended_; }
    void setUnattended(bool unattended) { unattended_ = unattended; }

    // The window's wishes, which the game's settings set and the window
    // follows (and changes, on F11 and F3): fullscreen, and the frame-time
    // overlay. Headless they are only kept.
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on) { fullscreen_ = on; }
    bool frameOverlay() const { return frameOverlay_; }
    void setFrameOverlay(bool on) { frameOverlay_ = on; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    int targetFrameRate_ = -1;
    int sleepTimeout_ = 0;
    bool quitRequested_ = false;
    bool focused_ = true;
    std::uint64_t padsLost_ = 0;
    bool unattended_ = false;
    bool fullscreen_ = false;
    bool frameOverlay_ = false;
    UrlOpener opener_;
    std::vector<std::string> opened_;
};

}  // namespace engine
