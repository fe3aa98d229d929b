/*
 * Implements the object tree: ownership, activation and transforms. A parent owns its children and
 * a scene owns its roots, so moving an object means passing its owning pointer from one list to
 * another. Activation depends on the object and all its ancestors; when that combined state
 * changes, Activate or Deactivate walks the subtree and hands each component to the current
 * engine, which runs the hooks. World positions are not stored but worked out from the chain of
 * parents on each request.
 */
#include "platform/core/Object.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace Platform {
namespace {

// Turns v about the z axis and leaves z alone: (1, 0) turned by 90 degrees becomes about (0, 1).
// Zero degrees returns the input without rounding.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A point of an object's local space in its parent's space: scaled, then turned, then moved. Applying
// the steps one ancestor at a time keeps a turned child of a mirrored or stretched parent right.
Vector3 ToParentSpace(const Transform& transform, Vector3 point) {
    // With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2),
    // then (5, 2).
    const Vector3 scale = transform.localScale;
    return transform.localPosition +
           Rotate({point.x * scale.x, point.y * scale.y, point.z * scale.z}, transform.localRotation);
}

// Undoes ToParentSpace in reverse order: move back, turn back, then divide by the scale. An axis
// scaled to zero cannot be undone and yields 0.
Vector3 FromParentSpace(const Transform& transform, Vector3 point) {
    const Vector3 unturned = Rotate(point - transform.localPosition, -transform.localRotation);
    const Vector3 scale = transform.localScale;
    auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    return {divide(unturned.x, scale.x), divide(unturned.y, scale.y), divide(unturned.z, scale.z)};
}

// A world point in the local space of `object`.
Vector3 ToLocalSpace(const Object& object, Vector3 world) {
    // The recursion reaches the root first, so the outermost transform is undone before the inner
    // ones.
    const Vector3 inParent = object.Parent() ? ToLocalSpace(*object.Parent(), world) : world;
    return FromParentSpace(object.transform, inParent);
}

} // namespace

Object::Object(std::string name, Scene& scene) : name(std::move(name)), scene(&scene) {}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
    for (const Object* object = this; object; object = object->parent) {
        if (!object->activeSelf) {
            return false;
        }
    }
    return true;
}

// While its scene is being built, an active object still does not wake.
bool Object::CanWake() const { return !scene->building && ActiveInHierarchy(); }

void Object::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    // Sampled before the flag changes. Under an inactive parent neither branch below runs, and
    // only the flag is kept for later.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    if (!wasActive && CanWake()) {
        Activate();
    } else if (wasActive && !active) {
        Deactivate();
    }
}

void Object::Activate() {
    Engine& engine = Engine::Current();
    // Hooks may add components or children, so walk by index.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        // The first activation goes through Wake and so runs Awake; later ones only list the
        // component again, which runs OnEnable.
        if (!component.awoken) {
            engine.Wake(component);
        } else if (component.enabled && !component.destroyQueued) {
            engine.List(component);
        }
        if (!ActiveInHierarchy()) {
            return; // a hook switched this object, or one above it, off again
        }
    }
    for (std::size_t i = 0; i < children.size() && ActiveInHierarchy(); ++i) {
        if (children[i]->activeSelf) {
            children[i]->Activate();
        }
    }
}

void Object::Deactivate() {
    Engine& engine = Engine::Current();
    for (std::size_t i = 0; i < components.size(); ++i) {
        engine.Unlist(*components[i]);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A child that is switched off itself was already inactive, so its subtree is left alone.
        if (children[i]->activeSelf) {
            children[i]->Deactivate();
        }
    }
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner must be set before Wake, which asks it whether the component may be listed.
    attached.owner = this;
    components.push_back(std::move(component));
    if (CanWake()) {
        Engine::Current().Wake(attached);
    }
}

// Passes ownership of a direct child to the caller, and dropping the result deletes the child.
// Returns null if the object is not among the children.
std::unique_ptr<Object> Object::Detach(Object& child) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() == &child) {
            auto detached = std::move(*it);
            children.erase(it);
            detached->parent = nullptr;
            return detached;
        }
    }
    return nullptr;
}

// Moves the object with its subtree and keeps its local transform, so its world position may
// change. Hooks run only if the move changes whether it is active in the hierarchy.
void Object::SetParent(Object* newParent) {
    if (newParent == parent) {
        return;
    }
    for (const Object* ancestor = newParent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == this) {
            return; // refusing to make an object its own ancestor
        }
    }
    const bool wasActive = ActiveInHierarchy();
    ++parentChanges;
    // This pointer keeps the object alive while it is in neither list.
    std::unique_ptr<Object> self = parent ? parent->Detach(*this) : scene->DetachRoot(*this);
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene& target = newParent ? *newParent->scene : *scene;
    // Passing true includes inactive objects, so the whole subtree changes scene.
    VisitHierarchy(true, [&target](const Object& object) {
        const_cast<Object&>(object).scene = &target;
        return true;
    });
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
    } else {
        target.roots.push_back(std::move(self));
    }
    const bool nowActive = ActiveInHierarchy();
    if (!wasActive && nowActive && CanWake()) {
        Activate();
    } else if (wasActive && !nowActive) {
        Deactivate();
    }
}

// Searches the list of siblings, so the cost grows with their number.
std::size_t Object::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

// Follows the path one child name at a time and returns null when a segment is missing. An empty
// path gives the object itself.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (const auto& child : current->children) {
            // Only the first child with the name is followed; a later namesake is not tried if the
            // rest of the path fails.
            if (child->name == segment) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Object*>(current);
}

std::string Object::Path() const { return parent ? parent->Path() + "/" + name : name; }

// Multiplies the scales along the parent chain, axis by axis and ignoring rotation: 2 under a
// parent of 0.5 gives 1.
Vector3 Object::LossyScale() const {
    Vector3 scale = transform.localScale;
    for (const Object* object = parent; object; object = object->parent) {
        scale = {scale.x * object->transform.localScale.x, scale.y * object->transform.localScale.y,
                 scale.z * object->transform.localScale.z};
    }
    return scale;
}

Vector3 Object::Position() const {
    // The local position is already in the parent's space, so the loop starts with the parent, and
    // the object's own scale and rotation play no part.
    Vector3 world = transform.localPosition;
    for (const Object* ancestor = parent; ancestor; ancestor = ancestor->parent) {
        world = ToParentSpace(ancestor->transform, world);
    }
    return world;
}

void Object::SetPosition(Vector3 world) {
    // The inverse of Position, except along an axis that an ancestor scales to zero.
    transform.localPosition = parent ? ToLocalSpace(*parent, world) : world;
}

} // namespace Platform
