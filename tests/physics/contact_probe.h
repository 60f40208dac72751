/*
 * Both contact handlers feed one recorder, which appends a line to a list shared by every probe in
 * the process and may then throw. Since that list outlives any one world, a test has to clear it
 * before it starts.
 */
#pragma once
// A behaviour for physics tests that records each contact it receives as "<object> trigger|solid <other>".

#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace bakery::testing {

class ContactProbe : public Behaviour {
public:
    bool throw_on_contact = false;

    static std::vector<std::string>& events() {
        static std::vector<std::string> list;
        return list;
    }
    void on_trigger_contact(Object& other) override { record("trigger", other); }
    void on_solid_contact(Object& other) override { record("solid", other); }

    static void describe(ClassBuilder<ContactProbe>& c) { c.field("throw_on_contact", &ContactProbe::throw_on_contact); }

private:
    void record(const char* kind, Object& other) {
        events().push_back(object().name() + " " + kind + " " + other.name());
        // Thrown after the push, so a refused contact is still listed.
        if (throw_on_contact) throw std::runtime_error("probe refuses the contact");
    }
};

}  // namespace bakery::testing
