#pragma once
// Event<Args...>: listeners run synchronously in the order they were added. Duplicates are allowed,
// and a token removes exactly the subscription it came from. A raise works on a snapshot, so
// listeners added or removed while it runs take effect from the next raise.

#include <cstdint>
#include <functional>
#include <memory>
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
        auto next = std::make_shared<List>(*listeners);
        const EventToken token{++lastId};
        next->push_back({token, std::move(listener)});
        listeners = std::move(next);
        return token;
    }

    // Returns whether the token named a live subscription.
    bool Remove(EventToken token) {
        auto next = std::make_shared<List>(*listeners);
        const auto removed = std::erase_if(*next, [token](const Entry& e) { return e.token == token; });
        listeners = std::move(next);
        return removed > 0;
    }

    void Clear() { listeners = std::make_shared<List>(); }

    void Raise(Args... args) const {
        // Copy-on-write: holding the current list keeps it alive and unchanged for this raise.
        const std::shared_ptr<const List> snapshot = listeners;
        for (const Entry& entry : *snapshot) {
            entry.listener(args...);
        }
    }

    std::size_t Count() const { return listeners->size(); }

private:
    struct Entry {
        EventToken token;
        Listener listener;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> listeners = std::make_shared<List>();
    std::uint64_t lastId = 0;
};

} // namespace Platform
