/*
 * A behaviour that turns the calls it receives into text lines, so a test can compare their order.
 * The hooks and operations go through record() into one list shared by every probe, with the label
 * telling the objects apart. Public fields steer what setup() and step() do, and describe() gives
 * the registry the names by which fields, operations and the sequence are reached.
 */
#pragma once
// A behaviour for core tests that records each hook it receives as "<label> <hook>".

#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace bakery::testing {

class Probe : public Behaviour {
public:
    std::string label = "probe";
    Ref<Object> activate_on_step;  // made active on the first step
    Ref<Object> target;
    bool throw_in_step = false;
    bool use_target_in_setup = false;
    int calls = 0;
    float last_number = 0;
    std::string last_text;

    // Nothing here empties the list, so entries from an earlier test remain until a caller clears
    // it.
    static std::vector<std::string>& events();

    void on_created() override { record("created"); }
    void on_enable() override { record("enabled"); }
    void on_disable() override { record("disabled"); }
    void setup() override;
    void step() override;
    void on_destroyed() override { record("destroyed"); }

    void Ping() { ++calls, record("Ping"); }
    void Number(float v) { last_number = v, record("Number"); }
    void Say(std::string text) { last_text = std::move(text), record("Say"); }
    // Shares its counter with Ping: one Ping and a Count(3) leave calls at 4.
    void Count(int n) { calls += n, record("Count"); }
    Sequence Countdown();

    static int class_counter;

    // calls, last_number and last_text are not described; a test reads them directly from the
    // object.
    static void describe(ClassBuilder<Probe>& c) {
        c.field("label", &Probe::label);
        c.field("activate_on_step", &Probe::activate_on_step);
        c.field("target", &Probe::target);
        c.field("throw_in_step", &Probe::throw_in_step);
        c.field("use_target_in_setup", &Probe::use_target_in_setup);
        c.op("Ping", &Probe::Ping);
        c.op("Number", &Probe::Number);
        c.op("Say", &Probe::Say);
        c.op("Count", &Probe::Count);
        c.sequence("Countdown", &Probe::Countdown);
        c.class_field("class_counter", &Probe::class_counter);
    }

private:
    void record(const std::string& hook) { events().push_back(label + " " + hook); }
};

}  // namespace bakery::testing
