#include "engine/core/asset.h"

#include <mutex>

namespace engine {

namespace {
struct Loaders {
    std::mutex mutex;
    std::map<std::type_index, AssetStore::Loader> byType;
};
Loaders& loaders() {
    static Loaders l;
    return l;
}
}  // namespace

void AssetStore::setLoader(std::type_index type, Loader loader) {
    Loaders& l = loaders();
    std::lock_guard lock(l.mutex);
    l.byType[type] = std::move(loader);
}

AssetStore::Loader AssetStore::loaderFor(std::type_index type) {
    Loaders& l = loaders();
    std::lock_guard lock(l.mutex);
    auto it = l.byType.find(type);
    return it == l.byType.end() ? Loader{} : it->second;
}

std::filesystem::path AssetStore::resolve(std::string_view id) const {
    std::filesystem::path rel(id);
    if (id.empty() || rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    return root_ / rel;
}

std::shared_ptr<const void> AssetStore::loadUntyped(std::type_index type, std::string_view id,
                                                    std::string& error) {
    auto key = std::make_pair(type, std::string(id));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const Loader loader = loaderFor(type);
    if (!loader) {
        error = "no loader for the asset type of '" + std::string(id) + "'";
        return nullptr;
    }
    auto ptr = loader(*this, key.second, error);
    if (ptr) {
        cache_[key] = ptr;
        ++generation_;
    }
    return ptr;
}

}  // namespace engine
