/*
 * Builds one message from the failed condition and its place, then aborts, or with NDEBUG logs it
 * and returns false.
 */
#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

bool assertFailed(const char* condition, const char* file, int line) {
    std::string message = std::string("assertion failed: ") + condition + " (" + file + ":" +
                          std::to_string(line) + ")";
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
#else
    static std::mutex mutex;
    static std::set<std::pair<const char*, int> > reported;
    // Held over both insert and log, so threads failing at the same place still produce one log
    // line.
    std::lock_guard lock(mutex);
    if (reported.insert({file, line}).second) Log::error(message);
    return false;
#endif
}

}  // namespace engine
