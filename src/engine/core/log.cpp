/*
 * Passes each line to stderr and then to the sinks in the order they were added, all under one
 * lock, so lines from different threads do not mix. LogCapture is a sink tied to an object's
 * lifetime.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Shared by worlds on other threads; recursive, as a sink may log.
struct LogState {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool toStderr = true;
};

// Built on first use, so logging works even while other globals are still being constructed.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(line.size()), line.data());
    }
    // Index loop: a sink may add or remove sinks.
    for (std::size_t i = 0; i < s.sinks.size(); ++i) {
        // Called through a copy: a sink that adds or removes sinks may move or destroy the stored
        // one while it runs.
        auto sink = s.sinks[i].second;
        sink(level, line);
    }
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().toStderr = enabled;
}

// The sink holds this, so the object must stay where it is.
LogCapture::LogCapture()
    : sink_(Log::addSink(
          [this, thread = std::this_thread::get_id()](LogLevel level, std::string_view text) {
              if (std::this_thread::get_id() == thread)
                  lines_.push_back({level, std::string(text)});
          })) {}

LogCapture::~LogCapture() {
    // Waits for the log's lock, so no other thread is still inside the sink when lines_ goes away.
    Log::removeSink(sink_);
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::errorCount() const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.level == LogLevel::Error) ++n;
    return n;
}

}  // namespace engine
