/*
 * Keeps membership by storing each component's index inside the component itself, so joining,
 * leaving and lookup need no search, and blanks an entry on leaving so the other indices stay
 * valid.
 */
#include "platform/core/ComponentList.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace Platform {

std::size_t& ComponentList::SlotOf(const Component& component) const {
    return const_cast<Component&>(component).listSlots.slots[static_cast<std::size_t>(id)];
}

bool ComponentList::Contains(const Component& component) const { return SlotOf(component) != NOT_LISTED; }

void ComponentList::Add(Component& component) {
    std::size_t& slot = SlotOf(component);
    if (slot == NOT_LISTED) {
        slot = items.size();
        items.push_back(&component);
        ++changes;
    }
}

void ComponentList::Remove(Component& component) {
    std::size_t& slot = SlotOf(component);
    if (slot == NOT_LISTED) {
        return;
    }
    items[slot] = nullptr;
    slot = NOT_LISTED;
    ++holes;
    ++changes;
    // With 5 entries the third hole triggers the sweep, since 2 * 3 > 5.
    if (2 * holes > items.size()) {
        SweepIfIdle();
    }
}

void ComponentList::SweepIfIdle() {
    // Compacting during a walk would shift entries under its index.
    if (walking > 0 || holes == 0) {
        return;
    }
    std::erase(items, nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SlotOf(*items[i]) = i;
    }
    holes = 0;
}

} // namespace Platform
