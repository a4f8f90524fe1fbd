#pragma once

#include <string>

namespace backend {

// Opens `url` (checked already by Application::openUrl) in a new tab that
// cannot reach back into the game's page: no opener, no referrer.
void openPageTab(const std::string& url);

}  // namespace backend
