/*
 * Turns content files into JSON documents and appends a line of text to the caller's error list
 * for each failure. readContentFile fetches the text under the size limit and hands it to
 * parseContent, which checks nesting before the parser runs. Both return nullopt once an error is
 * added, so malformed JSON reaches callers as a message and not as an exception.
 */
#include "engine/content/json_file.h"

#include "engine/core/json_depth.h"
#include "engine/core/text_file.h"

namespace engine {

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
    if (jsonNestsDeeperThan(text, kMaxContentDepth)) {
        errors.push_back(contentError(file, "", jsonTooDeep(kMaxContentDepth)));
        return std::nullopt;
    }
    // parse_error derives from exception, so its handler has to come first; otherwise the byte
    // offset would be missing from the message.
    try {
        return OrderedJson::parse(text);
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
    std::string text, why;
    if (!readTextFile(file, kMaxContentFileSize, text, why)) {
        errors.push_back(contentError(name, "", why + " (" + file.string() + ")"));
        return std::nullopt;
    }
    return parseContent(text, name, errors);
}

}  // namespace engine
