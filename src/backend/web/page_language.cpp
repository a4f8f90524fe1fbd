#include "backend/web/page_language.h"

#include <emscripten.h>

namespace backend {

std::string pageLanguages() {
    // A fixed script: nothing from outside goes into it.
    const char* list = emscripten_run_script_string(
        "(navigator.languages && navigator.languages.length ? navigator.languages"
        " : [navigator.language || '']).join(':')");
    return list ? list : "";
}

}  // namespace backend
