#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

// Store addresses are project settings (content/project.json "settings"),
// never built into the code.
inline constexpr std::string_view kThisGameStoreSetting = "storeAddress";
inline constexpr std::string_view kMoreGamesStoreSetting = "moreGamesAddress";

// The project setting's text; empty when it is absent or no project is open.
std::string StoreAddress(engine::World& world, std::string_view settingKey);

// Opens `address` (read from `settingKey`) in the browser, through the
// checked opener only. False, with a scene error of `from`, when it is empty;
// false when the opener refuses it.
bool OpenStoreAddress(const engine::Component& from, const std::string& address,
                      std::string_view settingKey);
// The same with the address the setting holds now.
bool OpenStorePage(const engine::Component& from, std::string_view settingKey);
