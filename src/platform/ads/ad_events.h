#pragma once
// The events an ad object raises, and the list of handlers attached to one ad object. Handlers run on the
// main thread only: the networks hand their events over through the engine's main-thread queue.

#include <functional>
#include <string>
#include <vector>

namespace bakery {

enum class AdEventKind { loaded, failed_to_load, opening, started, closed, rewarded, leaving_application };

const char* ad_event_name(AdEventKind kind);

struct AdEvent {
    AdEvent(AdEventKind k = AdEventKind::loaded, std::string why = {}, std::string type = {}, double amount = 0)
        : kind(k), message(std::move(why)), reward_type(std::move(type)), reward_amount(amount) {}
    AdEventKind kind = AdEventKind::loaded;
    std::string message;      // failed_to_load: why
    std::string reward_type;  // rewarded
    double reward_amount = 0; // rewarded
};

class AdEventSource {
public:
    using Handler = std::function<void(const AdEvent&)>;
    virtual ~AdEventSource() = default;

    // Attaches a handler to one kind of event; the id detaches it again.
    int on(AdEventKind kind, Handler handler);
    void off(int id);
    std::size_t handler_count() const { return handlers_.size(); }

    // Runs every handler of the event's kind, in the order they were attached. A handler attached or
    // detached by a handler takes effect from the next event.
    void raise(const AdEvent& event) const;

private:
    struct Entry {
        int id;
        AdEventKind kind;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int next_id_ = 1;
};

}  // namespace bakery
