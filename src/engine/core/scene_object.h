#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/describe_fwd.h"
#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Scene;
class World;

// A node of a scene: name, active flag, collision layer, transform, ordered
// children and components. Scenes own their root objects, objects own their
// children and components. Create objects through Scene::createObject or
// World::createObject; destroy them with World::destroy (end of frame).
//
// While the world iterates (updates, routines) objects and components may be
// created, activated, re-parented and destroyed freely: new components first
// update on the next frame, destruction happens at the end of the frame.
class SceneObject : public Handled {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool isDestroying() const { return destroying_; }

    // Local transform, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& r) { localRotation_ = r; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }

    // World transform through the parent chain. Scale is the product of the
    // chain's scales (exact for unrotated or uniformly scaled parents).
    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void setRotation(const glm::quat& worldRotation);
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    Scene& scene() const { return *scene_; }
    World* world() const;
    // Moves this object under `parent` (nullptr: to the root of its scene),
    // at the end of the parent's children. keepWorld keeps the world
    // placement; otherwise the local values are kept.
    void setParent(SceneObject* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;
    // Looks up a path of child names ("Arm/Fist"), with "Name[1]" for the
    // second sibling of that name.
    SceneObject* findPath(std::string_view path) const;
    std::size_t siblingIndex() const;
    bool isDescendantOf(const SceneObject& other) const;
    // Path from the scene root: "Boss/Head", with [k] for repeated names.
    std::string path() const;

    // Components.
    template <NamedComponent T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isComponentDestroying(*c)) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isComponentDestroying(*c))
                out.push_back(t);
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_[index]; }

    Ref<SceneObject> ref() { return Ref<SceneObject>(this); }

private:
    friend class Scene;
    friend class World;
    friend class Component;

    SceneObject(std::string name, Scene& scene);
    static bool isComponentDestroying(const Component& c);
    static SceneObject* findIn(const std::vector<std::unique_ptr<SceneObject>>& list,
                               std::string_view path);
    void refreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed);
    void setSceneRecursive(Scene& scene);

    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int layer_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
