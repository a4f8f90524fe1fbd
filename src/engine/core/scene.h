#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class World;

// A tree of scene objects. A scene is built first (objects and components
// get no hooks), then handed to the world, which makes it live: every
// component of an active object gets onCreate, then onEnable.
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    World* world() const { return world_; }
    bool isLive() const { return world_ != nullptr; }

    // A new active object at the end of parent's children (or of the roots).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& root(std::size_t index) const { return *roots_[index]; }
    // An object by path ("Boss/Head", "Panel[1]/Button").
    SceneObject* find(std::string_view path) const;

    // Visits every object depth-first, parents before children, in child order.
    template <class F>
    void forEachObject(F&& fn) const {
        for (const auto& r : roots_) visit(*r, fn);
    }

private:
    friend class World;
    friend class SceneObject;

    template <class F>
    static void visit(SceneObject& o, F& fn) {
        fn(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), fn);
    }

    std::string name_;
    int buildIndex_;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
