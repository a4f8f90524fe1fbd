/*
 * Finds and stores assets in one map keyed by type and path, with lookups sharing the lock and
 * inserts taking it alone.
 */
#include "engine/core/shared_assets.h"

#include <mutex>

namespace engine {

std::shared_ptr<const void> SharedAssets::find(std::type_index type,
                                               const std::filesystem::path& file) const {
    std::shared_lock lock(mutex_);
    // Paths are compared as spelled: "a/b" and "a/./b" are two entries, each with its own asset.
    auto it = assets_.find({type, file.native()});
    return it == assets_.end() ? nullptr : it->second;
}

std::shared_ptr<const void> SharedAssets::keep(std::type_index type,
                                               const std::filesystem::path& file,
                                               std::shared_ptr<const void> asset) {
    std::lock_guard lock(mutex_);
    return assets_.try_emplace({type, file.native()}, std::move(asset)).first->second;
}

}  // namespace engine
