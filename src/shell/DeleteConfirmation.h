#pragma once
// How the gallery asks for a grown-up's yes before a kept cake is thrown away. One small interface, so the
// way of asking can change (a second tap today; the grown-ups' check could take its place) without the
// gallery changing.

#include <functional>

namespace bakery {

class Engine;

class DeleteConfirmation {
public:
    virtual ~DeleteConfirmation() = default;

    // The bin was tapped: either asks for the confirmation, or, when this tap is the confirmation,
    // runs `confirmed` (once).
    virtual void ask(Engine& engine, std::function<void()> confirmed) = 0;
    // Whether a confirmation is being waited for (the bin shows that it is waiting).
    virtual bool waiting(const Engine& engine) const = 0;
    // Anything else happened (a flip, a swipe): the waiting confirmation is dropped.
    virtual void cancel() = 0;
};

}  // namespace bakery
