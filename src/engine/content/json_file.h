#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"

namespace engine {

// Content documents keep the key order of the file: component order on an
// object is the order written.
using OrderedJson = nlohmann::ordered_json;

// Limits that keep a broken or hostile file from exhausting memory or the stack.
inline constexpr std::uintmax_t kMaxContentFileSize = 16u << 20;
inline constexpr int kMaxContentDepth = kMaxJsonDepth;

// "file: /json/pointer: message" (the pointer left out when empty).
std::string contentError(std::string_view file, std::string_view pointer, std::string_view message);

// Parses JSON text; on failure adds one error naming `file` and the byte offset.
std::optional<OrderedJson> parseContent(std::string_view text, std::string_view file,
                                        std::vector<std::string>& errors);

// Reads and parses a content file; `name` is how messages call it
// ("scenes/LOADING.json"). A missing or oversized file is one error.
std::optional<OrderedJson> readContentFile(const std::filesystem::path& file, std::string_view name,
                                           std::vector<std::string>& errors);

}  // namespace engine
