#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file that players or authors hand us (content, scripts,
// recordings, settings). Only a regular file is read: a FIFO, a device or a
// folder would block or never end, so it is refused before a byte is read.
//
//   std::string text, why;
//   if (!readTextFile(path, 16u << 20, text, why)) report(path.string() + ": " + why);
//
// False with `error` set to a short reason without the file's name:
// "file not found", "is not a regular file (a folder)", "is larger than
// 16 MiB (the limit)", "cannot be read (Permission denied)".
bool readTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& text,
                  std::string& error);

// "" for a regular file (or one that does not exist: its reader says so);
// else "is not a regular file (a FIFO)" and the like.
std::string notRegularFile(const std::filesystem::path& file);

// "16 MiB", "64 KiB", "100 bytes": a size limit as an error message says it.
std::string sizeText(std::uintmax_t bytes);

}  // namespace engine
