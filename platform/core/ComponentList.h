#pragma once
// ComponentList: one of the engine's lists of components (every enabled one, those with a per-frame
// hook, the colliders, the cameras), in the order they joined. Joining and leaving cost O(1): a
// component knows its place in each list, and one that leaves leaves a hole. Holes are swept, O(list),
// after a walk over the list or once they outnumber the members, so the order never changes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class Component;

enum class ComponentListId : std::uint8_t {
    Enabled,
    FixedUpdate,
    Update,
    LateUpdate,
    Colliders,
    Cameras,
    Graphics,
    LayoutControllers,
    Canvases,
    Count
};

// A component's place in each list.
struct ComponentListSlots {
    static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);
    ComponentListSlots() { slots.fill(NOT_LISTED); }
    std::array<std::size_t, static_cast<std::size_t>(ComponentListId::Count)> slots;
};

class ComponentList {
public:
    static constexpr std::size_t NOT_LISTED = ComponentListSlots::NOT_LISTED;

    explicit ComponentList(ComponentListId id) : id(id) {}

    void Add(Component& component);
    void Remove(Component& component);
    bool Contains(const Component& component) const;
    std::size_t Count() const { return items.size() - holes; }
    // Grows with every join and every leave, so what was worked out from the members can tell it is
    // out of date.
    std::uint64_t Changes() const { return changes; }

    // Calls visit(component) for every member of the list as the walk began, in order. Members that
    // join meanwhile wait for the next walk; members that leave are skipped from then on.
    template <class Visit> void ForEach(Visit&& visit) {
        ++walking;
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = items[i]) {
                visit(*component);
            }
        }
        --walking;
        SweepIfIdle();
    }

private:
    std::size_t& SlotOf(const Component& component) const;
    void SweepIfIdle();

    ComponentListId id;
    std::vector<Component*> items;
    std::size_t holes = 0;
    std::uint64_t changes = 0;
    int walking = 0;
};

} // namespace Platform
