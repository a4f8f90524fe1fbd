/*
 * Drives the game's frames from the browser's main loop and prints the end of a run to the
 * console. runPageLoop keeps both callbacks in file-level variables because emscripten's loop
 * calls a plain function without arguments, so only one loop can run at a time.
 */
#include "backend/web/page_loop.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace backend {
namespace {

std::function<bool()> pageFrame;
std::function<void()> pageDone;

void callFrame() {
    static bool first = true;
    const double start = emscripten_get_now();
    const bool more = pageFrame();
    // Each frame's work in milliseconds, for a page that asks (the benchmarks).
    EM_ASM(
        {
            if (window.__frameWorkMs) window.__frameWorkMs.push($0);
        },
        emscripten_get_now() - start);
    if (first) {
        first = false;
        // From the navigation on: the page's first-frame figure.
        EM_ASM({
            console.log('[page] first frame drawn at ' + performance.now().toFixed(0) + ' ms');
        });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    pageFrame = {};
    auto done = std::move(pageDone);
    done();
}

}  // namespace

void runPageLoop(std::function<bool()> frame, std::function<void()> done) {
    pageFrame = std::move(frame);
    pageDone = std::move(done);
    // The 0 leaves the pace to requestAnimationFrame. The 1 simulates an endless loop: the call
    // leaves by a JavaScript exception and does not return.
    emscripten_set_main_loop(callFrame, 0, 1);
    __builtin_unreachable();
}

void tellPageEnded(std::uint64_t frame, int status, const std::string& dumpFile) {
    const auto at = static_cast<unsigned long long>(frame);
    std::printf("[%llu] ended: %d\n", at, status);
    if (!dumpFile.empty()) {
        std::ifstream in(dumpFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // One line: the console keeps it whole.
        std::string line = text.str();
        // JSON escapes line breaks inside strings, so those replaced here only separate tokens.
        for (char& c : line)
            if (c == '\n') c = ' ';
        std::printf("[%llu] dump: %s\n", at, line.c_str());
    }
    std::fflush(stdout);
}

}  // namespace backend
