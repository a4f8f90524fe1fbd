#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct TooDeep {};

}  // namespace

std::string contentError(std::string_view file, std::string_view pointer,
                         std::string_view message) {
    std::string out(file);
    if (!pointer.empty()) {
        out += ": ";
        out += pointer;
    }
    out += ": ";
    out += message;
    return out;
}

std::optional<OrderedJson> parseContent(std::string_view text, std::string_view file,
                                        std::vector<std::string>& errors) {
    // Deep nesting parses but later overflows the stack in copies and dumps.
    OrderedJson::parser_callback_t limitDepth = [](int depth, OrderedJson::parse_event_t,
                                                   OrderedJson&) {
        if (depth > kMaxContentDepth) throw TooDeep{};
        return true;
    };
    try {
        return OrderedJson::parse(text, limitDepth);
    } catch (const TooDeep&) {
        errors.push_back(contentError(
            file, "", "nested deeper than " + std::to_string(kMaxContentDepth) + " levels"));
    } catch (const OrderedJson::parse_error& e) {
        errors.push_back(contentError(
            file, "", "malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what()));
    } catch (const OrderedJson::exception& e) {
        errors.push_back(contentError(file, "", std::string("malformed JSON: ") + e.what()));
    }
    return std::nullopt;
}

std::optional<OrderedJson> readContentFile(const std::filesystem::path& file, std::string_view name,
                                           std::vector<std::string>& errors) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        errors.push_back(contentError(name, "", "file not found (" + file.string() + ")"));
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxContentFileSize) {
        errors.push_back(contentError(name, "", ec ? "cannot be read" : "file is too large"));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        errors.push_back(contentError(name, "", "cannot be read"));
        return std::nullopt;
    }
    return parseContent(buffer.str(), name, errors);
}

}  // namespace engine
