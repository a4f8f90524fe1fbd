#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/frame_system.h"
#include "engine/core/shared_assets.h"
#include "engine/core/text_file.h"

namespace engine {

class World;

// A shared, read-only piece of content (sprite, sound clip, animation
// controller, template), named by its path under the content folder
// ("sprites/boss/head.svg"). Empty when unset or when loading failed.
//
// The id is shared between copies, so that copying an asset (a voice line
// set on a source) never allocates.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<const T> ptr, std::string id)
        : ptr_(std::move(ptr)),
          id_(id.empty() ? nullptr : std::make_shared<const std::string>(std::move(id))) {}
    const T* get() const { return ptr_.get(); }
    const T* operator->() const { return ptr_.get(); }
    const T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    const std::string& id() const { return id_ ? *id_ : noId(); }
    const std::shared_ptr<const T>& shared() const { return ptr_; }
    bool operator==(const Asset& o) const { return ptr_ == o.ptr_; }

private:
    static const std::string& noId() {
        static const std::string none;
        return none;
    }

    std::shared_ptr<const T> ptr_;
    std::shared_ptr<const std::string> id_;
};

// Loads and caches assets of the world's content folder. Each asset type
// registers one loader (the module that owns the type does so).
class AssetStore : public FrameSystem {
public:
    // Returns the asset, or nullptr with `error` set.
    using Loader = std::function<std::shared_ptr<const void>(
        AssetStore& store, const std::string& id, std::string& error)>;

    explicit AssetStore(World& world) {}
    AssetStore() = default;

    void setRoot(std::filesystem::path root) {
        root_ = std::move(root);
        cache_.clear();
    }
    const std::filesystem::path& root() const { return root_; }
    // Worlds that play at once from the same content take their assets from
    // `shared` and leave there what they load, instead of each reading it.
    void shareWith(std::shared_ptr<SharedAssets> shared) { shared_ = std::move(shared); }
    SharedAssets* shared() const { return shared_.get(); }
    // The file of an asset id; ids with ".." or an absolute path are refused (empty path).
    std::filesystem::path resolve(std::string_view id) const;

    template <class T>
    static void registerLoader(Loader loader) {
        setLoader(std::type_index(typeid(T)), std::move(loader));
    }

    // A loader for assets read from one file each: the id is resolved inside
    // the content folder (anything else is refused, naming the `kind` of
    // asset), then `read` fills the asset or sets `error`.
    template <class T>
    static void registerFileLoader(std::string kind,
                                   bool (*read)(const std::filesystem::path&, T&, std::string&)) {
        registerLoader<T>(
            [kind = std::move(kind), read](AssetStore& store, const std::string& id,
                                           std::string& error) -> std::shared_ptr<const void> {
                auto path = store.resolve(id);
                if (path.empty()) {
                    error = kind + " '" + id + "': not a path inside the content folder";
                    return nullptr;
                }
                // A FIFO or device would block the reader: refuse it unread.
                if (std::string why = notRegularFile(path); !why.empty()) {
                    error = kind + " '" + id + "': " + why;
                    return nullptr;
                }
                auto asset = std::make_shared<T>();
                if (!read(path, *asset, error)) return nullptr;
                return asset;
            });
    }

    template <class T>
    Asset<T> load(std::string_view id, std::string& error) {
        auto ptr = loadUntyped(std::type_index(typeid(T)), id, error);
        return Asset<T>(std::static_pointer_cast<const T>(ptr), std::string(id));
    }

    // An asset made in code (tests, generated content) under an id.
    template <class T>
    Asset<T> put(std::string id, std::shared_ptr<const T> asset) {
        cache_[{std::type_index(typeid(T)), id}] = asset;
        ++generation_;
        return Asset<T>(std::move(asset), std::move(id));
    }

    // Every loaded asset of type T that something besides the store holds
    // (a scene's object, a scene loading, another asset), as f(id, asset):
    // what a scene can show, for a backend to prepare while it loads.
    template <class T, class F>
    void forEachHeld(F&& f) const {
        for (const auto& [key, ptr] : cache_)
            if (ptr && ptr.use_count() > 1 && key.first == std::type_index(typeid(T)))
                f(key.second, *static_cast<const T*>(ptr.get()));
    }
    // Grows whenever an asset is added: something new to prepare.
    std::uint64_t generation() const { return generation_; }

private:
    std::shared_ptr<const void> loadUntyped(std::type_index type, std::string_view id,
                                            std::string& error);
    // Shared by every world, on any thread: taken and set under a lock.
    static void setLoader(std::type_index type, Loader loader);
    static Loader loaderFor(std::type_index type);

    std::filesystem::path root_;
    std::shared_ptr<SharedAssets> shared_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
