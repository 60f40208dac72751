#pragma once
// Weak handles to objects and components. A Ref reads as none once its target is destroyed, so an
// editor-set reference or a recorded instance never dangles. Using a none Ref through -> or * throws
// MissingReferenceError; get() and the bool test never throw.

#include <cstddef>
#include <type_traits>

#include "platform/core/errors.h"
#include "platform/core/lifeline.h"

namespace bakery {

// Base of everything a Ref can point at.
class Tracked {
public:
    Tracked() : life_(Lifeline::acquire()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { Lifeline::release(life_); }

    bool alive() const { return life_.alive(); }
    Lifeline lifeline() const { return life_; }

protected:
    void mark_dead() { Lifeline::release(life_); }

private:
    Lifeline life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifeline() : Lifeline{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(ptr_ ? other.lifeline() : Lifeline{}) {}

    // The target, or nullptr when it is not set or has been destroyed.
    T* get() const { return life_.alive() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    // True when a target was set once, even if it has since been destroyed.
    bool was_set() const { return life_.was_set(); }
    void reset() { ptr_ = nullptr; life_ = {}; }
    Lifeline lifeline() const { return life_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& checked() const {
        if (!life_.was_set()) throw MissingReferenceError("a reference that is not set was used");
        if (!life_.alive()) throw MissingReferenceError("a reference to a destroyed object was used");
        return *ptr_;
    }

    T* ptr_ = nullptr;
    Lifeline life_;
};

}  // namespace bakery
