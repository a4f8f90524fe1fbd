#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// The debug log. Lines go to stderr (unless muted) and to every sink; the
// headless runner and tests add sinks of their own.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static void setStderrEnabled(bool enabled);
};

// Adds a sink for its lifetime: tests read what was logged. It keeps the
// lines logged on the thread that made it: worlds on other threads (bulk
// fights) log their own.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // Number of lines (of either level) containing the text.
    int count(std::string_view text) const;
    int errorCount() const;
    void clear() { lines_.clear(); }

private:
    int sink_;
    std::vector<Line> lines_;
};

}  // namespace engine
