/*
 * Hands the URL to JavaScript's window.open as a C string pointer.
 */
#include "backend/web/page_tab.h"

#include <emscripten.h>

namespace backend {

void openPageTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}

}  // namespace backend
