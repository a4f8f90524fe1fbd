/*
 * Encodes a surface to PNG in memory by giving SDL_image a stream whose callbacks work on a
 * string. encodePng keeps the Buffer on its stack and the stream only points at it, so the stream
 * must be closed before encodePng returns. After a failure `bytes` may hold part of a PNG.
 */
#include "backend/sdl/png_bytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace backend {
namespace {

// A growing buffer as an SDL stream: written, and sought in, as a file is.
struct Buffer {
    // Not owned: the string is the caller's.
    std::string* bytes;
    std::size_t at = 0;
};

Buffer& bufferOf(SDL_RWops* rw) {
    return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL bufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(bufferOf(rw).bytes->size());
}

Sint64 SDLCALL bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = bufferOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.at)
                                                : static_cast<Sint64>(b.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start of the PNG");
    b.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(b.at);
}

size_t SDLCALL bufferRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Buffer& b = bufferOf(rw);
    if (size == 0 || b.at >= b.bytes->size()) return 0;
    // Whole items only: with 10 bytes left and size 4, it reads 2 items and leaves 2 bytes.
    const size_t n = std::min(count, (b.bytes->size() - b.at) / size);
    std::memcpy(out, b.bytes->data() + b.at, n * size);
    b.at += n * size;
    return n;
}

size_t SDLCALL bufferWrite(SDL_RWops* rw, const void* in, size_t size, size_t count) {
    Buffer& b = bufferOf(rw);
    const size_t n = size * count;
    // Grows only past the end, so writing over earlier bytes keeps the length; a gap left by
    // seeking beyond the end fills with zeros.
    if (b.bytes->size() < b.at + n) b.bytes->resize(b.at + n);
    std::memcpy(b.bytes->data() + b.at, in, n);
    b.at += n;
    return count;
}

int SDLCALL bufferClose(SDL_RWops* rw) {
    // Frees the stream alone; the bytes outlive it.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool encodePng(SDL_Surface* surface, std::string& bytes, std::string& error) {
    bytes.clear();
    Buffer buffer{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &buffer;
    // The 1 has SDL_image close the stream, so it is not freed here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
        error = std::string("cannot make the PNG (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace backend
