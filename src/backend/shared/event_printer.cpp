/*
 * Turns the world's log messages, opened addresses and scene activations into frame-stamped lines,
 * through callbacks in place from constructor to destructor.
 */
#include "backend/shared/event_printer.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace backend {

EventPrinter::EventPrinter(engine::World& world, std::FILE* out) : world_(world), out_(out) {
    engine::Log::setStderrEnabled(false);
    sink_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view text) {
        line(level == engine::LogLevel::Error ? "error" : "log", text);
    });
    world_.app().setUrlOpener([this](const std::string& url) { line("url", url); });
}

// Both callbacks hold `this`, so they must go before the object does, and the world must still be
// alive here.
EventPrinter::~EventPrinter() {
    engine::Log::removeSink(sink_);
    engine::Log::setStderrEnabled(true);
    world_.app().setUrlOpener({});
}

void EventPrinter::line(std::string_view kind, std::string_view text) {
    // A view need not end in a NUL, so sizes are passed as precisions.
    std::fprintf(out_, "[%llu] %.*s%s%.*s\n",
                 static_cast<unsigned long long>(world_.time().frameCount()),
                 static_cast<int>(kind.size()), kind.data(), text.empty() ? "" : ": ",
                 static_cast<int>(text.size()), text.data());
}

void EventPrinter::onSceneActivated(engine::Scene& scene) {
    line("scene", scene.name());
}

}  // namespace backend
