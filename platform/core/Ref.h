#pragma once
// Ref<T>: the one way to keep a reference to a scene object or component. It reads as none once the
// object has really been destroyed (at the end of the frame in which Destroy was called).

#include <memory>

namespace Platform {

// Every object and component owns one of these; refs watch it through a weak pointer.
struct Lifetime {};

class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<const Lifetime> Watch() const { return lifetime; }

private:
    std::shared_ptr<const Lifetime> lifetime = std::make_shared<Lifetime>();
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target) {
        if (target) {
            watch = static_cast<const Tracked*>(target)->Watch();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return watch.expired() ? nullptr : pointer; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* pointer = nullptr;
    std::weak_ptr<const Lifetime> watch;
};

} // namespace Platform
