#pragma once

#include <string>

#include "app/command_line.h"

// Refuses a run whose outputs would overwrite what it reads: an output
// (--record, --dump and its --dump-at files, --screenshot) that is the same
// file as an input (--input, --replay, the settings file, a file of the
// content folder), or as another output. Files are compared by identity
// (device and inode), so another spelling, a link or a hard link of the
// same file counts; an output that does not exist yet is compared by its
// resolved path. Devices and pipes (/dev/null, /dev/stdout) may be shared.
// False with `error` naming both options and paths.
bool outputsApartFromInputs(const CommandLine& options, std::string& error);
