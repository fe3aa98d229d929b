#pragma once
// Object: a scene object with a name, tag, active flag, transform, children and components.
// Objects own their children and components; scenes own the root objects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Platform {

class Scene;

struct Transform {
    Vector3 localPosition{};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0; // degrees about z
};

class Object : public Tracked {
public:
    Object(std::string name, Scene& scene);
    ~Object() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Object* Parent() const { return parent; }
    // Moves the object under another parent (or to its scene's roots), keeping its local transform.
    void SetParent(Object* newParent);
    // Grows with every move to another parent, over the whole run: an order worked out from the
    // hierarchy can tell it is out of date. (Objects made or destroyed never reorder the others.)
    static std::uint64_t ParentChanges() { return parentChanges; }
    std::size_t ChildCount() const { return children.size(); }
    Object& Child(std::size_t index) const { return *children.at(index); }
    std::size_t SiblingIndex() const;
    // "A/B/C": a direct child named A, its child B, and so on.
    Object* Find(std::string_view path) const;
    // The slash-joined names from the scene root down to this object.
    std::string Path() const;

    Transform transform;
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // The component as a T, or none. A final class has no subclass, so comparing types settles it,
    // far quicker than a cast: the interface's layout asks for its rectangles many times a frame.
    template <class T> static T* As(Component& component) {
        if constexpr (std::is_final_v<T>) {
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        } else {
            return dynamic_cast<T*>(&component);
        }
    }
    template <class T> T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = As<T>(*component)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* typed = As<T>(*component)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Depth first, this object included.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&found](const Object& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&found](const Object& object) {
            auto typed = object.GetComponents<T>();
            found.insert(found.end(), typed.begin(), typed.end());
            return true;
        });
        return found;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Object* object = this; object; object = object->parent) {
            if (auto* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls visit(object) depth first from this object; visit returns false to stop. Inactive
    // subtrees are skipped unless includeInactive.
    template <class Visit> bool VisitHierarchy(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeSelf) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : children) {
            if (!child->VisitHierarchy(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Object> Detach(Object& child);
    // Runs Awake and OnEnable on components that are due, after activation or a scene build.
    void Activate();
    void Deactivate();
    bool CanWake() const;

    std::string name;
    std::string tag;
    Scene* scene;
    Object* parent = nullptr;
    bool activeSelf = true;
    bool destroyQueued = false;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    static inline std::uint64_t parentChanges = 0;
};

} // namespace Platform
