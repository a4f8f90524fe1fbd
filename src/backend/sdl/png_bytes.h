#pragma once

#include <string>

struct SDL_Surface;

namespace backend {

// The surface as a PNG file's bytes, in memory: the file itself is then
// written whole or not at all (SDL_image writing to a path reports neither
// a full disk nor a failed close).
//
//   std::string png, error;
//   if (encodePng(surface, png, error)) engine::AtomicFile::writeWhole(file, png, error);
bool encodePng(SDL_Surface* surface, std::string& bytes, std::string& error);

}  // namespace backend
