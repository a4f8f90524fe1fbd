#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

// Content read once for many worlds at once (bulk fights): the first world
// that asks for an asset loads it, and every world then shares it, read
// only, from any thread. Kept by type and file, so that worlds reading other
// content folders never mix; what fails to load is not kept.
class SharedAssets {
public:
    // The asset of `type` read from `file`, or null while no world kept one.
    std::shared_ptr<const void> find(std::type_index type, const std::filesystem::path& file) const;
    // Keeps `asset` unless another world kept one first: returns the one kept.
    std::shared_ptr<const void> keep(std::type_index type, const std::filesystem::path& file,
                                     std::shared_ptr<const void> asset);

    template <class T>
    std::shared_ptr<const T> find(const std::filesystem::path& file) const {
        return std::static_pointer_cast<const T>(find(std::type_index(typeid(T)), file));
    }
    template <class T>
    std::shared_ptr<const T> keep(const std::filesystem::path& file,
                                  std::shared_ptr<const T> asset) {
        return std::static_pointer_cast<const T>(
            keep(std::type_index(typeid(T)), file, std::move(asset)));
    }

private:
    mutable std::shared_mutex mutex_;
    std::map<std::pair<std::type_index, std::filesystem::path::string_type>,
             std::shared_ptr<const void>>
        assets_;
};

}  // namespace engine
