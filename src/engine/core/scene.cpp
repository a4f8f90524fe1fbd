/*
 * Builds a tree of objects in which each parent, or the scene for roots, owns its children.
 */
#include "engine/core/scene.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    roots_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    // Handed to the parent's own scene, so that parent and child share one.
    if (parent && parent->scene_ != this)
        return parent->scene_->createObject(std::move(name), parent);
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), *this));
    SceneObject& ref = *obj;
    ref.parent_ = parent;
    // Set directly: there is no earlier state to report a change from.
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    return ref;
}

SceneObject* Scene::find(std::string_view path) const {
    return SceneObject::findIn(roots_, path);
}

}  // namespace engine
