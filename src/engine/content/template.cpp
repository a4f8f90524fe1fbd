/*
 * Teaches AssetStore to turn a JSON file into a Template, keeping the parsed node whole for later
 * building. The static initializer runs on the first call only, so the loader is registered once.
 */
#include "engine/content/template.h"

#include <memory>

namespace engine {

void registerTemplateLoader() {
    static const bool done = [] {
        AssetStore::registerLoader<Template>([](AssetStore& store, const std::string& id,
                                                std::string& error) -> std::shared_ptr<const void> {
            std::vector<std::string> errors;
            auto doc = readContentFile(store.resolve(id), id, errors);
            if (!doc) {
                // The store takes a single error string, so only the first read error is passed
                // on.
                error = errors.empty() ? id + ": cannot be read" : errors.front();
                return nullptr;
            }
            if (!doc->is_object()) {
                error = contentError(id, "", "a template is one object node {\"name\": ...}");
                return nullptr;
            }
            auto t = std::make_shared<Template>();
            t->id = id;
            t->root = std::move(*doc);
            return t;
        });
        return true;
    }();
    (void)done;
}

}  // namespace engine
