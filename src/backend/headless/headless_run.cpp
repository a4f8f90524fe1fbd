/*
 * Drives a world frame by frame without a window, printing its events and saving its state as
 * JSON. run() owns the loop and borrows the EventPrinter, which hears of log messages, URLs and
 * scenes through callbacks and is called directly for the quit line. Both stamp or schedule by the
 * world's own frame count, so printed lines and dump names can be matched.
 */
#include "backend/headless/headless_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/content/world_dump.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::headless {

// Only the file name changes, the directory stays: "out/dump.json" at 120 gives
// "out/dump.120.json", and a name without an extension just gains ".120".
std::string dumpFileAt(const std::string& dumpFile, std::uint64_t frame) {
    std::filesystem::path p(dumpFile);
    std::filesystem::path name = p.stem();
    name += "." + std::to_string(frame);
    name += p.extension();
    return (p.parent_path() / name).string();
}

bool writeDump(World& world, const std::string& file, std::string& error) {
    std::string text = dumpWorld(world).dump(2) + "\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // reported too, as is a failed open.
    out.close();
    if (!out) {
        error = "cannot write the dump to " + file + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

EventPrinter::EventPrinter(World& world, std::FILE* out) : world_(world), out_(out) {
    Log::setStderrEnabled(false);
    sink_ = Log::addSink([this](LogLevel level, std::string_view text) {
        line(level == LogLevel::Error ? "error" : "log", text);
    });
    world_.app().setUrlOpener([this](const std::string& url) { line("url", url); });
}

// The sink and the URL opener capture this and must not outlive it; the world has to be alive
// still.
EventPrinter::~EventPrinter() {
    Log::removeSink(sink_);
    Log::setStderrEnabled(true);
    world_.app().setUrlOpener({});
}

void EventPrinter::line(std::string_view kind, std::string_view text) {
    std::fprintf(out_, "[%llu] %.*s%s%.*s\n",
                 static_cast<unsigned long long>(world_.time().frameCount()),
                 static_cast<int>(kind.size()), kind.data(), text.empty() ? "" : ": ",
                 static_cast<int>(text.size()), text.data());
}

void EventPrinter::onSceneActivated(Scene& scene) {
    line("scene", scene.name());
}

int run(World& world, const RunConfig& config, EventPrinter& printer) {
    // Replayed times win over a frame count, and a frame count wins over seconds.
    auto finished = [&] {
        if (!config.frameTimes.empty())
            return world.time().frameCount() >= config.frameTimes.size();
        if (config.frames) return world.time().frameCount() >= *config.frames;
        // Whole frames: the last one may end up to one frame past the length.
        return world.time().unscaledTime() + Time::kTimeEpsilon >= config.seconds;
    };
    int status = 0;
    auto dump = [&](const std::string& file) {
        std::string error;
        if (!writeDump(world, file, error)) {
            std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
            status = 1;
        }
    };
    while (!finished()) {
        world.step(config.frameTimes.empty() ? config.frameTime
                                             : config.frameTimes[world.time().frameCount()]);
        // Read after the step, so dumpAt 1 means the state once the first frame is done. The dump
        // comes before the quit check, so the quitting frame still gets its own.
        const std::uint64_t frame = world.time().frameCount();
        if (!config.dumpFile.empty() &&
            std::find(config.dumpAt.begin(), config.dumpAt.end(), frame) != config.dumpAt.end())
            dump(dumpFileAt(config.dumpFile, frame));
        if (world.app().quitRequested()) {
            printer.line("quit", "");
            break;
        }
    }
    std::fflush(stdout);
    // The final state goes to the plain file name, after a quit as well. A failed dump sets the
    // status but does not stop the run.
    if (!config.dumpFile.empty()) dump(config.dumpFile);
    return status;
}

}  // namespace engine::headless
