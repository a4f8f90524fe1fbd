#pragma once

// Windows builds the game as a windowed program, with no console of its own.
// A headless run still prints: it writes where it was started from (the
// command prompt, a pipe, a file). Either way "\n" stays "\n", as the tests
// and tools that read the output expect. Nothing to do elsewhere.
void prepareConsole(bool headless);
