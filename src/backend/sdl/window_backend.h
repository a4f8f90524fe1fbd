#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/frame_stats.h"
#include "backend/sdl/sdl_audio_device.h"
#include "backend/sdl/sprite_rasterizer.h"
#include "backend/shared/dump_file.h"
#include "engine/backend/backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace backend {

class SdlRenderer;

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Writes a PNG of the window at this frame (or on F12 when unset).
    std::string screenshotFile;
    std::optional<std::uint64_t> screenshotAt;
    // Where F12 screenshots go (see screenshotFolder()); the path is logged.
    std::filesystem::path screenshotFolder;
    // Opens an address the game asks for (Store, More games); the platform's
    // browser through SDL_OpenURL when unset.
    std::function<void(const std::string&)> openUrl;
    // In the browser, where run() never returns: called with its status
    // once the run is over and the window closed.
    std::function<void(int)> ended;
    // State dumps written during the run (--dump-at, --dump-every).
    DumpSchedule dumps;
    // Ends the run after this many frames (scripted runs under CI).
    std::optional<std::uint64_t> frames;
    // Frame by frame unscaled times (a replay): used instead of the clock,
    // and the run lasts as many frames.
    std::vector<double> frameTimes;
    // Told each frame's least length and what it took (seconds) once it is
    // done; the window sleeps out the rest when unset (see frameBudget).
    std::function<void(double budget, double spent)> pace;
};

// The SDL2 window: draws with SDL's 2D renderer, sounds through SDL_mixer,
// delivers keyboard, mouse, touch and gamepad input (to a Recorder in the
// world too, when there is one), keeps the screen awake while the game asks
// it to, and paces frames by the clock (frame_pacing.h).
class WindowBackend : public engine::Backend {
public:
    explicit WindowBackend(WindowConfig config) : config_(std::move(config)) {}

    // In the browser, the event lines go to the page's console.
    void attach(engine::World& world) override;
    // SDL's own set-up and the sound device, then its video system (with an
    // X server, tens of milliseconds).
    void open() override;
    // The scene's sprites begin rasterising, while the video system opens;
    // not before SDL's own set-up is done (see open).
    void loaded(engine::World& world) override;
    // Opens the window and runs the world until the game or the player quits.
    int run(engine::World& world) override;

private:
    WindowConfig config_;
    bool fullscreen(engine::World& world) const;
    void closeWindow(engine::World& world, SdlRenderer& drawer, SDL_Renderer* renderer,
                     SDL_Surface* offscreen, SDL_Window* window, bool screenSaverWas);

    bool opened_ = false;  // open() ran; only the caller's thread
    bool videoOpen_ = false;
    // SDL's own set-up is done: the rasterising workers may start.
    std::mutex setUpMutex_;
    std::condition_variable setUpDone_;
    bool setUp_ = false;
    std::unique_ptr<SdlAudioDevice> audio_;  // opened before any worker, installed by run()
    FrameStats stats_;
    std::unique_ptr<SpriteRasterizer> rasterizer_;  // made once the scene is loaded
};

}  // namespace backend
