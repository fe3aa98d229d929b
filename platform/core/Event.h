#pragma once
// Event<Args...>: listeners run synchronously in the order they were added. Duplicates are allowed,
// and a token removes exactly the subscription it came from. A raise works on a snapshot, so
// listeners added or removed while it runs take effect from the next raise.
//
// Costs: Add and Remove are O(1) amortised (a removed listener leaves a hole, swept once holes
// outnumber listeners); a Raise is O(listeners). The list is shared with running raises and copied,
// O(listeners), only when it changes while one of them still holds it.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken Add(Listener listener) {
        List& list = Writable();
        const EventToken token{++lastId};
        list.slots.emplace(token.id, list.entries.size());
        list.entries.push_back({token, std::move(listener)});
        return token;
    }

    // Returns whether the token named a live subscription.
    bool Remove(EventToken token) {
        if (!listeners->slots.contains(token.id)) {
            return false;
        }
        List& list = Writable();
        const auto slot = list.slots.find(token.id);
        list.entries[slot->second].listener = nullptr;
        list.slots.erase(slot);
        if (list.entries.size() > 2 * list.slots.size()) {
            list.Sweep();
        }
        return true;
    }

    void Clear() { listeners = std::make_shared<List>(); }

    void Raise(Args... args) const {
        // Holding the current list keeps it alive and unchanged for this raise: a change made meanwhile
        // goes to a copy.
        const std::shared_ptr<const List> snapshot = listeners;
        for (const Entry& entry : snapshot->entries) {
            if (entry.listener) {
                entry.listener(args...);
            }
        }
    }

    std::size_t Count() const { return listeners->slots.size(); }

private:
    struct Entry {
        EventToken token;
        Listener listener; // empty once removed
    };
    struct List {
        std::vector<Entry> entries;
        std::unordered_map<std::uint64_t, std::size_t> slots; // live token -> index in entries

        void Sweep() {
            std::erase_if(entries, [](const Entry& entry) { return !entry.listener; });
            for (std::size_t i = 0; i < entries.size(); ++i) {
                slots[entries[i].token.id] = i;
            }
        }
    };

    // The list to change: the shared one unless a raise is still walking it.
    List& Writable() {
        if (listeners.use_count() > 1) {
            auto copy = std::make_shared<List>(*listeners);
            copy->Sweep();
            listeners = std::move(copy);
        }
        return *listeners;
    }

    std::shared_ptr<List> listeners = std::make_shared<List>();
    std::uint64_t lastId = 0;
};

} // namespace Platform
