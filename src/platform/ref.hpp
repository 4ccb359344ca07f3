#pragma once
// Weak references to engine objects. A reference to a destroyed object or component reads as
// empty, never dangles: every object owns a liveness token that dies with it.
#include <memory>

namespace seabed {

struct LifeToken {};

// Base of everything a Ref can point at (game objects and components).
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<LifeToken> Token() const { return token_; }

protected:
    // Called by the engine when the object is really destroyed; refs go empty from here on.
    void Kill() { token_.reset(); }

private:
    std::shared_ptr<LifeToken> token_;
    friend class World;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, refs are assigned from pointers
        if (p) token_ = p->Token();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace seabed
