/*
 * Loads assets by type and id and caches what the loaders return. The loaders sit in one table for
 * the whole process behind a mutex, while the cache, the root folder and the generation count
 * belong to each store and are used without a lock. A load looks in the store's own cache, then
 * among the assets shared between worlds, and calls a loader only when both lack it.
 */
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
    // Returns a copy, so the loader runs after the lock is released; one that loads further assets
    // comes back here and would otherwise deadlock.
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
    const std::filesystem::path file = shared_ ? resolve(id) : std::filesystem::path();
    std::shared_ptr<const void> ptr = file.empty() ? nullptr : shared_->find(type, file);
    if (!ptr) {
        const Loader loader = loaderFor(type);
        if (!loader) {
            error = "no loader for the asset type of '" + std::string(id) + "'";
            return nullptr;
        }
        ptr = loader(*this, key.second, error);
        // A failure is not cached, so the next load of this id runs the loader again.
        if (!ptr) return nullptr;
        if (!file.empty()) ptr = shared_->keep(type, file, std::move(ptr));
    }
    if (!file.empty()) {
        // This world's own count of holders: its copies of the asset never
        // write a count that worlds on other threads write too.
        auto holder = std::make_shared<const std::shared_ptr<const void>>(std::move(ptr));
        // Points at the asset but counts through `holder`, so the use_count() that forEachHeld
        // tests covers this store's copies alone.
        ptr = std::shared_ptr<const void>(holder, holder->get());
    }
    cache_[key] = ptr;
    ++generation_;
    return ptr;
}

}  // namespace engine
