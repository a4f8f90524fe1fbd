/*
 * Keeps the object tree: transforms, activity, parenting, lookup by path and adding components.
 * Only local transforms are stored; world values are worked out by walking up the parents at each
 * call, so moving a parent needs no update below it. Activity is the opposite: activeInHierarchy_
 * is cached on each object and must be refreshed down the subtree whenever an own flag or a parent
 * changes. Those refreshes collect the objects that flipped, and a live world is then told about
 * them in one go.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component.h"
#include "engine/core/component_key.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

SceneObject::~SceneObject() {
    // Children first, then components, mirroring creation.
    children_.clear();
    components_.clear();
}

// Null while the scene is still being built, which is how the methods here know to notify nobody.
World* SceneObject::world() const {
    return scene_ ? scene_->world() : nullptr;
}

bool SceneObject::isComponentDestroying(const Component& c) {
    return c.destroying_;
}

// Appends each object whose effective state flips, parents before children. A child whose own flag
// is off stays inactive when its parent is switched on, and so does everything under it.
void SceneObject::refreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && active_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& child : children_) child->refreshActiveInHierarchy(now, changed);
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    World* w = world();
    std::vector<SceneObject*> local;
    // A live world lends its list; it must be given back below even when nothing changed.
    std::vector<SceneObject*>& changed = w ? w->borrowObjectList() : local;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    if (w && !changed.empty()) {
        // One test serves the whole list: everything below flips the same way as this object.
        // Under an inactive parent nothing flips, and only the own flag is stored.
        if (activeInHierarchy_)
            w->objectActivated(changed);
        else
            w->objectDeactivated(changed);
    }
    if (w) w->returnObjectList();
}

glm::mat4 SceneObject::localToWorld() const {
    // Translation * rotation * scale, built directly: the draw list asks for
    // it for every sprite every frame.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    // Scaling the columns of the rotation matrix equals multiplying by a scale matrix on the
    // right, so scale applies before rotation.
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f),
                          glm::vec4(r[1] * localScale_.y, 0.0f),
                          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

// The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
glm::vec3 SceneObject::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void SceneObject::setPosition(const glm::vec3& worldPosition) {
    if (!parent_) {
        localPosition_ = worldPosition;
        return;
    }
    localPosition_ =
        glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(worldPosition, 1.0f));
}

glm::quat SceneObject::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void SceneObject::setRotation(const glm::quat& worldRotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left; the order
    // matters for quaternions.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
}

// A product per axis that leaves rotation out, so it is only approximate for a turned child under
// an unevenly scaled parent.
glm::vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// Strict: an object is not its own descendant, which is why setParent tests for itself separately.
bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

// The whole subtree must name the same scene, since world() and the root list are reached through
// it.
void SceneObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->setSceneRecursive(scene);
}

// Moves the object to the end of the new parent's children, or of its current scene's roots for
// null. Without keepWorld the local values stay and the object may jump in the world.
void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
        Log::error("cannot move " + path() + " under its own child");
        return;
    }
    // Taken before the move, as all three depend on the old parent.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is held here between the two lists; erasing the entry first would destroy the
    // object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    Scene& targetScene = newParent ? *newParent->scene_ : *scene_;
    parent_ = newParent;
    if (&targetScene != scene_) setSceneRecursive(targetScene);
    (newParent ? newParent->children_ : targetScene.roots_).push_back(std::move(self));

    if (keepWorld) {
        // These convert through parent_, which is already the new one.
        setPosition(pos);
        setRotation(rot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local 0.5. An axis on which the parent's
        // scale is 0 takes the world scale undivided.
        for (int i = 0; i < 3; ++i)
            localScale_[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
    }

    World* w = world();
    std::vector<SceneObject*> local;
    std::vector<SceneObject*>& changed = w ? w->borrowObjectList() : local;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    if (w) {
        w->markOrderDirty();
        if (!changed.empty()) {
            if (activeInHierarchy_)
                w->objectActivated(changed);
            else
                w->objectDeactivated(changed);
        }
        w->returnObjectList();
    }
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Walks one path part per round, each among the children of the last match. "Panel[1]/Button"
// takes the second "Panel", counting from 0, then its first "Button". An empty path gives null.
SceneObject* SceneObject::findIn(const std::vector<std::unique_ptr<SceneObject>>& list,
                                 std::string_view path) {
    const std::vector<std::unique_ptr<SceneObject>>* current = &list;
    SceneObject* found = nullptr;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        auto [name, occurrence] = splitOccurrence(part);
        found = nullptr;
        std::size_t seen = 0;
        for (const auto& o : *current) {
            if (o->name() != name) continue;
            if (seen++ == occurrence) {
                found = o.get();
                break;
            }
        }
        // A name that really ends in "[k]" is still found by its plain text.
        if (!found && name != part) {
            for (const auto& o : *current)
                if (o->name() == part) found = o.get();
        }
        if (!found) return nullptr;
        current = &found->children_;
    }
    return found;
}

// The path starts at the children; this object's own name is not part of it.
SceneObject* SceneObject::findPath(std::string_view path) const {
    return findIn(children_, path);
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// Builds the form findIn reads: of three siblings named "Panel", the paths end in "Panel",
// "Panel[1]" and "Panel[2]". Only earlier siblings of the same name count, so reordering them
// changes the path.
std::string SceneObject::path() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t occurrence = 0;
    for (const auto& o : list) {
        if (o.get() == this) break;
        if (o->name_ == name_) ++occurrence;
    }
    std::string own = occurrence ? name_ + "[" + std::to_string(occurrence) + "]" : name_;
    return parent_ ? parent_->path() + "/" + own : own;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Comes last, so that the world sees a component that already has its object and its place in
    // the list.
    if (World* w = world()) w->componentAdded(c);
    return c;
}

}  // namespace engine
