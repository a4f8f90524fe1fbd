#pragma once

// Programmer errors (a null or out-of-range value the code itself should
// never produce), as opposed to content errors, which are logged with where
// they are. BB_ASSERT stops debug and sanitizer builds at the fault; a
// release build logs it once per place and goes on, so the caller returns
// safely:
//
//   if (!BB_ASSERT(!list.empty())) return nullptr;
//   BB_ASSERT(index < size);  // where going on is safe anyway

namespace engine {

// Reports a failed BB_ASSERT; returns false (release) or stops (debug).
bool assertFailed(const char* condition, const char* file, int line);

}  // namespace engine

#define BB_ASSERT(condition) \
    (static_cast<bool>(condition) || ::engine::assertFailed(#condition, __FILE__, __LINE__))
