/*
 * Finds the loader registered for a type, runs it on an id and keeps the result. A file loader
 * comes back through resolve, where an empty path means refusal.
 */
#include "engine/core/asset.h"

namespace engine {

std::map<std::type_index, AssetStore::Loader>& AssetStore::loaders() {
    static std::map<std::type_index, Loader> l;
    return l;
}

std::filesystem::path AssetStore::resolve(std::string_view id) const {
    std::filesystem::path rel(id);
    if (id.empty() || rel.is_absolute()) return {};
    // The test is on whole path parts: "a/../b" is refused although it stays inside, while a file
    // named "..b" passes.
    for (const auto& part : rel)
        if (part == "..") return {};
    return root_ / rel;
}

std::shared_ptr<const void> AssetStore::loadUntyped(std::type_index type, std::string_view id,
                                                    std::string& error) {
    auto key = std::make_pair(type, std::string(id));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto& l = loaders();
    auto loader = l.find(type);
    if (loader == l.end()) {
        error = "no loader for the asset type of '" + std::string(id) + "'";
        return nullptr;
    }
    auto ptr = loader->second(*this, key.second, error);
    // Only a success is cached, so a failed id goes to its loader again next time.
    if (ptr) {
        cache_[key] = ptr;
        ++generation_;
    }
    return ptr;
}

}  // namespace engine
