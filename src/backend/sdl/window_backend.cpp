#include "backend/sdl/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "backend/sdl/display_check.h"
#include "backend/sdl/frame_pacing.h"
#include "backend/sdl/frame_stats.h"
#include "backend/sdl/png_bytes.h"
#include "backend/sdl/renderer_choice.h"
#include "backend/sdl/screenshot_folder.h"
#include "backend/sdl/sdl_audio_device.h"
#include "backend/sdl/sdl_input.h"
#include "backend/sdl/sdl_renderer.h"
#include "backend/sdl/sprite_rasterizer.h"
#include "backend/shared/event_printer.h"
#include "backend/shared/input_tape.h"
#ifdef __EMSCRIPTEN__
#include "backend/web/page_loop.h"
#include "backend/web/page_rumble.h"
#include "backend/web/page_saves.h"
#include "backend/web/page_tab.h"
#endif
#include "engine/audio/audio_system.h"
#include "engine/core/asset.h"
#include "engine/core/atomic_file.h"
#include "engine/core/background_work.h"
#include "engine/core/log.h"
#include "engine/core/rumble.h"
#include "engine/core/window_keys.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_pointer_router.h"

namespace backend {
namespace {

constexpr double kMaxFrameTime = 0.1;
#ifdef __EMSCRIPTEN__
constexpr bool kPageLoop = true;  // the browser calls each frame (runPageLoop)
#else
constexpr bool kPageLoop = false;
#endif
// A page's frame: the game's own work at most, in seconds, leaving the rest
// of a 60 Hz frame to the browser (its WebGL calls, compositing); and the
// least a frame gives to rasterising sprites asked ahead.
constexpr double kPageWorkSeconds = 0.009;
constexpr double kMinRasterSeconds = 0.001;
// Finished sprite pixels waiting for the renderer, at most.
constexpr std::size_t kRasterHoldBytes = 8u << 20;
// Pointer ids: the mouse is 0, fingers count from 1.
constexpr int kMousePointer = 0;

bool savePng(SDL_Renderer* renderer, const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::string png, error;
    bool ok = s != nullptr;
    if (!ok)
        error = SDL_GetError();
    else if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) !=
             0)
        error = std::string("cannot read the window's pixels (") + SDL_GetError() + ")";
    ok = error.empty() && encodePng(s, png, error) &&
         engine::AtomicFile::writeWhole(file, png, error);
    if (s) SDL_FreeSurface(s);
    // The path only once the whole picture is there.
    if (ok)
        engine::Log::info("screenshot: " + file);
    else
        engine::Log::error("screenshot " + file + " not saved: " + error);
    return ok;
}

// Delivers the window's events in the frame's input phase, after the
// went-down flags of the previous frame are cleared.
// Every change goes through the input tape, so a recording can replay it.
class EventPump : public engine::FrameSystem {
public:
    using Tape = TapeEvent;

    EventPump(SDL_Window* window, SDL_Renderer* renderer, SdlRenderer& drawer, Recorder* recorder)
        : window_(window),
          renderer_(renderer),
          drawer_(drawer),
          recorder_(recorder),
          input_([this](std::string_view key,
                        bool down) { emit(down ? Tape::Kind::KeyDown : Tape::Kind::KeyUp, key); },
                 {[this](std::string_view pad) { emit(Tape::Kind::PadLost, pad); },
                  [this](engine::PadStyle style) {
                      emit(Tape::Kind::PadStyle, engine::padStyleName(style));
                  }}) {}

    bool screenshotRequested = false;
    SdlInput& input() { return input_; }

    void runPhase(engine::FramePhase phase, engine::World& world) override {
        if (phase != engine::FramePhase::Input) return;
        world_ = &world;
        // A scene loading in the background: its sprites get ready meanwhile.
        auto& store = world.system<engine::AssetStore>();
        const bool sceneLoading = store.generation() != assetsSeen_;
        if (sceneLoading) {
            assetsSeen_ = store.generation();
            drawer_.prepare(world);
        }
        drawer_.dropUnheld(world);
        holdSounds(world, sceneLoading);
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, world);
        input_.update(world.time().unscaledDeltaTimeD());
        // The game's wishes (its settings panel, or F11 and F3 above).
        if (world.app().fullscreen() != fullscreenWish_) {
            fullscreenWish_ = world.app().fullscreen();
            SDL_SetWindowFullscreen(window_, fullscreenWish_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        drawer_.setShowStats(world.app().frameOverlay());
    }

private:
    // A scene's decoded music (megabytes a piece) goes soon after the scene,
    // and the next scene's is decoded while it loads.
    void holdSounds(engine::World& world, bool sceneLoading) {
        if (++soundFrames_ < kSoundCheckFrames && !sceneLoading) return;
        soundFrames_ = 0;
        auto* sound = dynamic_cast<SdlAudioDevice*>(&world.system<engine::AudioSystem>().device());
        if (!sound) return;
        std::unordered_set<std::string> held;
        world.system<engine::AssetStore>().forEachHeld<engine::AudioClip>(
            [&](const std::string&, const engine::AudioClip& clip) {
                held.insert(clip.file);
                sound->prepare(clip);
            });
#ifdef __GLIBC__
        if (sound->dropUnheld(held)) malloc_trim(0);
#else
        sound->dropUnheld(held);
#endif
    }

    // Window coordinates to the canvas's design pixels (y up).
    glm::vec2 toCanvas(float windowX, float windowY) const {
        glm::vec2 d = drawer_.windowToDesign(window_, windowX, windowY);
        return {d.x, static_cast<float>(SdlRenderer::kHeight) - d.y};
    }
    glm::vec2 fingerToCanvas(float nx, float ny) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return toCanvas(nx * static_cast<float>(w), ny * static_cast<float>(h));
    }

    void emit(const Tape& t) {
        if (recorder_) recorder_->event(t);
        applyTapeEvent(*world_, t);
    }
    void emit(Tape::Kind kind, std::string_view name) {
        Tape t;
        t.kind = kind;
        t.name = std::string(name);
        emit(t);
    }
    void emit(Tape::Kind kind, bool flag = false) {
        Tape t;
        t.kind = kind;
        t.flag = flag;
        emit(t);
    }
    void pointer(Tape::Kind kind, int id, glm::vec2 position) {
        Tape t;
        t.kind = kind;
        t.id = id;
        t.position = position;
        emit(t);
    }
    glm::vec2 mouse(int x, int y) const {
        return toCanvas(static_cast<float>(x), static_cast<float>(y));
    }

    void handle(const SDL_Event& e, engine::World& world) {
        switch (e.type) {
            case SDL_QUIT:
                world.app().quit();
                return;
            case SDL_WINDOWEVENT:
                // A hidden page (another tab) or a minimised window is away too.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    emit(Tape::Kind::Focus, false);
                    // Nothing stays held while the player is away.
                    emit(Tape::Kind::ReleaseAll);
                    emit(Tape::Kind::PointerCancel);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    emit(Tape::Kind::Focus, true);
                }
                return;
            case SDL_KEYDOWN:
                if (!e.key.repeat) windowKey(e.key.keysym.scancode, world);
                break;
            // Touches also arrive as mouse events; they are handled as fingers.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(Tape::Kind::PointerDown, kMousePointer, mouse(e.button.x, e.button.y));
                return;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(Tape::Kind::PointerUp, kMousePointer, mouse(e.button.x, e.button.y));
                return;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    pointer(Tape::Kind::PointerMove, kMousePointer, mouse(e.motion.x, e.motion.y));
                return;
            case SDL_FINGERDOWN:
                pointer(Tape::Kind::PointerDown, fingerId(e.tfinger.fingerId),
                        fingerToCanvas(e.tfinger.x, e.tfinger.y));
                return;
            case SDL_FINGERMOTION:
                pointer(Tape::Kind::PointerMove, fingerId(e.tfinger.fingerId),
                        fingerToCanvas(e.tfinger.x, e.tfinger.y));
                return;
            case SDL_FINGERUP:
                pointer(Tape::Kind::PointerUp, fingerId(e.tfinger.fingerId),
                        fingerToCanvas(e.tfinger.x, e.tfinger.y));
                releaseFinger(e.tfinger.fingerId);
                return;
            default:
                break;
        }
        input_.handle(e);
    }

    // A window key bound to a game control is the game's alone.
    void windowKey(int scancode, engine::World& world) {
        const engine::WindowKey* k = engine::windowKey(scancode);
        if (!k || world.input().bindings().holder(engine::InputDevice::Keyboard, scancode)) return;
        switch (k->command) {
            // F11 and F3 change the game's wish, so the settings keep it too.
            case engine::WindowCommand::Fullscreen: {
                const bool full =
                    (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                fullscreenWish_ = !full;
                world.app().setFullscreen(fullscreenWish_);
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                return;
            }
            case engine::WindowCommand::Screenshot:
                screenshotRequested = true;
                return;
            case engine::WindowCommand::FrameTimes:
                world.app().setFrameOverlay(!world.app().frameOverlay());
                return;
        }
    }

    int fingerId(SDL_FingerID finger) {
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == finger) return static_cast<int>(i) + 1;
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == -1) {
                fingers_[i] = finger;
                return static_cast<int>(i) + 1;
            }
        fingers_.push_back(finger);
        return static_cast<int>(fingers_.size());
    }
    void releaseFinger(SDL_FingerID finger) {
        for (auto& f : fingers_)
            if (f == finger) f = -1;
    }

    SDL_Window* window_;
    // The wish last followed; --fullscreen alone opens fullscreen without it.
    bool fullscreenWish_ = false;
    SDL_Renderer* renderer_;
    SdlRenderer& drawer_;
    Recorder* recorder_;
    engine::World* world_ = nullptr;
    std::uint64_t assetsSeen_ = 0;
    static constexpr int kSoundCheckFrames = 30;
    int soundFrames_ = 0;
    SdlInput input_;
    std::vector<SDL_FingerID> fingers_;
};

// The game's rumble on the pads the pump has open.
class PadRumble : public engine::RumbleDevice {
public:
    explicit PadRumble(SdlInput& input) : input_(input) {}
    void rumble(float low, float high, double seconds) override {
        input_.rumble(low, high, seconds);
    }

private:
    SdlInput& input_;
};

// Workers for rasterising sprites: one core left for the frame, and no more
// than four, which start a fight as soon as eight do with fewer images in
// memory at once.
unsigned rasterThreads() {
    if (!engine::kBackgroundThreads) return 0;  // rasterised by the frame itself
    unsigned n = std::thread::hardware_concurrency();
    return std::clamp(n > 1 ? n - 1 : 1u, 1u, 4u);
}

// Opens a renderer of the kind asked for; `offscreen` is made for the dummy
// video driver's.
SDL_Renderer* createRenderer(RendererKind kind, SDL_Window* window, int width, int height,
                             SDL_Surface*& offscreen) {
    switch (kind) {
        case RendererKind::Offscreen:
            if (!offscreen)
                offscreen =
                    SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
            return offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
        case RendererKind::Software:
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        case RendererKind::Default:
            return SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    return nullptr;
}

// The refresh rate of the display the window is on, in Hz (0: unknown).
int displayRefresh(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

}  // namespace

void WindowBackend::attach(engine::World& world) {
#ifdef __EMSCRIPTEN__
    world.addSystem(std::make_unique<EventPrinter>(world, stdout));
    world.addSystem(std::make_unique<PageSaves>());
#endif
}

void WindowBackend::open() {
    if (opened_) return;
    opened_ = true;
    // SDL finds the CPU's features on first use, unguarded: a worker asking
    // at the same time as the mixer once left the mixer with no sample
    // converters, and the run without sound. Found here, before any worker.
    SDL_HasSSE2();
    IMG_Init(IMG_INIT_PNG);
    audio_ = std::make_unique<SdlAudioDevice>();
    {
        std::lock_guard lock(setUpMutex_);
        setUp_ = true;
    }
    setUpDone_.notify_all();
    // The screen may sleep unless the game asks otherwise (see run).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    videoOpen_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    stats_.stage("video_open");
}

void WindowBackend::loaded(engine::World& world) {
    if (rasterizer_) return;  // said already, from the loading thread
    stats_.stage("scene_loaded");
    {
        std::unique_lock lock(setUpMutex_);
        setUpDone_.wait(lock, [this] { return setUp_; });
    }
    // The workers' short-lived buffers share two heaps instead of one per
    // thread, which would each keep their peak. A sprite's pixels, once
    // uploaded, go straight back to the system: with glibc's own threshold,
    // which rises as large blocks are freed, they would stay in the heap.
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    rasterizer_ = std::make_unique<SpriteRasterizer>(rasterThreads(), kRasterHoldBytes);
    // In a window of the size asked for; fullscreen, once the window is open.
    if (!fullscreen(world))
        SdlRenderer::prepare(world, *rasterizer_, config_.width, config_.height);
}

bool WindowBackend::fullscreen(engine::World& world) const {
    // For this run (--fullscreen) or as the player set it.
    return config_.fullscreen || world.app().fullscreen();
}

int WindowBackend::run(engine::World& world) {
    const WindowConfig& config = config_;
    FrameStats& stats = stats_;
    open();
    loaded(world);
    auto rasterizer = std::move(rasterizer_);
    const bool fullscreen = this->fullscreen(world);
    if (!videoOpen_) {
        std::fprintf(stderr, "bossbrawl: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    if (const std::string why =
            noDisplayReason(videoDriver ? videoDriver : "", SDL_GetHint(SDL_HINT_VIDEODRIVER));
        !why.empty()) {
        std::fprintf(stderr, "bossbrawl: %s\n", why.c_str());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // In the browser, SDL's renderer draws a high-density canvas at its
    // CSS size only (a quarter of a phone's screen): the canvas keeps the
    // page's size and the browser scales it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | (kPageLoop ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("Bossbrawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                         config.height, flags);
    if (!window) {
        std::fprintf(stderr, "bossbrawl: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    if (fullscreen) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        SdlRenderer::prepare(world, *rasterizer, w, h);
    }
    // Ask for vsync, never require acceleration. SDL's dummy video driver
    // (CI, tests) has no screen to present to: draw into memory instead.
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    for (RendererKind kind :
         chooseRenderers(videoDriver ? videoDriver : "", renderDriver, [] { return hasGpu(); })) {
        renderer = createRenderer(kind, window, config.width, config.height, offscreen);
        if (renderer) break;
    }
    if (!renderer) {
        std::fprintf(stderr, "bossbrawl: cannot draw: %s\n", SDL_GetError());
        if (offscreen) SDL_FreeSurface(offscreen);
        SDL_DestroyWindow(window);
        return 1;
    }
    stats.stage("renderer_open");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    auto drawerOwned = std::make_unique<SdlRenderer>(renderer, std::move(rasterizer));
    SdlRenderer& drawer = *drawerOwned;
    // A screenshot of a given frame shows every sprite it draws.
    drawer.setWaitForImages(config.screenshotAt.has_value());
    drawer.setSoftwareTarget(
        [offscreen, window] { return offscreen ? offscreen : SDL_GetWindowSurface(window); });
    world.system<engine::RenderSystem>().setRenderer(std::move(drawerOwned));
    world.system<engine::AudioSystem>().setDevice(audio_ ? std::move(audio_)
                                                         : std::make_unique<SdlAudioDevice>());
    auto& pump = static_cast<EventPump&>(world.addSystem(
        std::make_unique<EventPump>(window, renderer, drawer, world.findSystem<Recorder>())));
#ifdef __EMSCRIPTEN__
    world.system<engine::RumbleSystem>().setDevice(
        std::make_unique<PageRumble>(std::make_unique<PadRumble>(pump.input())));
#else
    world.system<engine::RumbleSystem>().setDevice(std::make_unique<PadRumble>(pump.input()));
#endif

    // Store and More games open the player's browser. SDL runs xdg-open
    // without a shell (ShellExecute on Windows); the address was checked by
    // Application::openUrl.
    world.app().setUrlOpener(config.openUrl ? config.openUrl : [](const std::string& url) {
#ifdef __EMSCRIPTEN__
        // A tab of its own: SDL's would leave it a handle on the game's page.
        openPageTab(url);
        engine::Log::info("opened " + url);
#else
        if (SDL_OpenURL(url.c_str()) != 0)
            engine::Log::error("cannot open " + url + ": " + SDL_GetError());
        else
            engine::Log::info("opened " + url);
#endif
    });

    stats.stage("sound_and_input_open");
    // SDL's software renderer says it has vsync, and presents at once.
    SDL_RendererInfo info;
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                       std::string_view(info.name) != "software";
    int refreshHz = displayRefresh(window);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // The overlay's figures over half a second: frames, the whole frames'
    // work and the process's CPU (all threads), in microseconds.
    double statsTime = 0;
    int statsFrames = 0;
    double statsWork = 0, statsCpu = 0, worstWork = 0;
    double cpuBefore = FrameStats::processCpuMicros();
    int status = 0;
    const bool screenSaverWas = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    bool keptAwake = false;
    // One frame; false once the run is over.
    auto frameStep = [&]() -> bool {
        if (world.app().quitRequested()) return false;
        // A sleep timeout of "never" keeps the screen on while the game runs.
        if (const bool awake = world.app().sleepTimeout() < 0; awake != keptAwake) {
            awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
            keptAwake = awake;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        const double frameStart = FrameStats::wallMicros();
        double dt =
            std::min(kMaxFrameTime, static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;
        if (dt <= 0) dt = 1.0 / 1000.0;
        if (!config.frameTimes.empty()) {
            if (world.time().frameCount() >= config.frameTimes.size()) return false;
            dt = config.frameTimes[world.time().frameCount()];
        }

        world.step(dt);
        if (world.time().frameCount() == 1) stats.stage("first_frame_drawn");

        const std::uint64_t frame = world.time().frameCount();
        if (!writeDueDump(world, config.dumps)) status = 1;
        if ((config.screenshotAt && frame == *config.screenshotAt &&
             !config.screenshotFile.empty()) ||
            pump.screenshotRequested) {
            std::string file = config.screenshotFile;
            if (file.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(config.screenshotFolder, ec);
                file = (config.screenshotFolder / screenshotName(frame)).string();
            }
            if (!savePng(renderer, file) && config.screenshotAt) status = 1;
            pump.screenshotRequested = false;
        }
        const double presentStart = FrameStats::cpuMicros();
        SDL_RenderPresent(renderer);
        stats.firstFramePresented();
        const double presentCpu = FrameStats::cpuMicros() - presentStart;
        // With no workers, the sprites asked ahead (the scene's, sharper
        // ones) take what is left of the frame, a strip at a time.
        if (!engine::kBackgroundThreads)
            drawer.rasterizeFor(
                std::max(kMinRasterSeconds,
                         kPageWorkSeconds - (FrameStats::wallMicros() - frameStart) / 1e6));
        const double work = FrameStats::wallMicros() - frameStart;
        const double cpuNow = FrameStats::processCpuMicros();
        stats.frame(
            {work, cpuNow - cpuBefore, drawer.renderMicros(), presentCpu, drawer.drewRotated()});
        if (stats.enabled()) stats.noteTextures(drawer.textureBytes());

        statsTime += dt;
        ++statsFrames;
        statsWork += work;
        statsCpu += cpuNow - cpuBefore;
        worstWork = std::max(worstWork, work);
        cpuBefore = cpuNow;
        if (statsTime >= 0.5) {
            refreshHz = displayRefresh(window);  // the window may have moved to another
            char text[128];
            std::snprintf(text, sizeof text, "%.0f fps  frame %.2f ms  worst %.2f  CPU %.2f ms",
                          statsFrames / statsTime, statsWork / statsFrames / 1000.0,
                          worstWork / 1000.0, statsCpu / statsFrames / 1000.0);
            drawer.setStatsText(text);
            statsTime = 0;
            statsFrames = 0;
            statsWork = statsCpu = worstWork = 0;
        }

        // Paced to the display (the page's frames come when the browser draws).
        if (!kPageLoop) {
            const double budget = frameBudget(world.app().targetFrameRate(), refreshHz, vsync);
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            if (config.pace)
                config.pace(budget, spent);
            else if (spent < budget)
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        return !(config.frames && frame >= *config.frames);
    };
    auto close = [&] {
        closeWindow(world, drawer, renderer, offscreen, window, screenSaverWas);
        return status;
    };
#ifdef __EMSCRIPTEN__
    // The browser calls each frame; this function's locals stay for them.
    runPageLoop(frameStep, [close, ended = config.ended] {
        const int s = close();
        if (ended) ended(s);
    });
#endif
    while (frameStep()) {
    }
    return close();
}

void WindowBackend::closeWindow(engine::World& world, SdlRenderer& drawer, SDL_Renderer* renderer,
                                SDL_Surface* offscreen, SDL_Window* window, bool screenSaverWas) {
    stats_.textures(drawer.textureBytes());
    if (int w = 0, h = 0; SDL_GetRendererOutputSize(renderer, &w, &h) == 0) stats_.output(w, h);
    screenSaverWas ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    world.app().setUrlOpener({});
    // The renderer's textures go before the SDL renderer does.
    world.system<engine::RenderSystem>().setRenderer(nullptr);
    world.system<engine::AudioSystem>().closeDevice();
    world.system<engine::RumbleSystem>().setDevice(nullptr);
    SDL_DestroyRenderer(renderer);
    if (offscreen) SDL_FreeSurface(offscreen);
    SDL_DestroyWindow(window);
}

}  // namespace backend
