#pragma once
// An event without arguments that other code subscribes to and unsubscribes from (by the token that
// subscribing gave); notify() calls the subscribers in the order they subscribed.

#include <functional>
#include <vector>

namespace bakery {

class ActionEvent {
public:
    using Token = int;

    Token add(std::function<void()> subscriber) {
        subscribers_.push_back({next_, std::move(subscriber)});
        return next_++;
    }
    void remove(Token token) {
        std::erase_if(subscribers_, [token](const Entry& e) { return e.token == token; });
    }
    bool empty() const { return subscribers_.empty(); }
    void notify() const {
        // A copy: a subscriber may unsubscribe while it runs.
        std::vector<Entry> now = subscribers_;
        for (const Entry& e : now) e.fn();
    }

private:
    struct Entry {
        Token token;
        std::function<void()> fn;
    };
    std::vector<Entry> subscribers_;
    Token next_ = 1;
};

}  // namespace bakery
