/*
 * Points stdout and stderr at the launching console when a headless Windows run has no output
 * handle, then puts both in binary mode; elsewhere it does nothing.
 */
#include "app/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {

bool hasHandle(DWORD which) {
    const HANDLE h = ::GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

}  // namespace

void prepareConsole(bool headless) {
    // Started from a console with nothing redirected: print into that console.
    if (headless && !hasHandle(STD_OUTPUT_HANDLE) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Both streams are reopened before the mode calls below, since a fresh "w" stream would
        // start in text mode.
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}
#else
void prepareConsole(bool) {}
#endif
