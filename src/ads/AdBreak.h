#pragma once
// The one natural break for a full-screen ad: the selection screen, when the child comes back after a
// finished cake (its picture kept, or its decoration left with the cake finished), and never sooner than
// `ad_break_seconds` of game time (a remote setting; 180 when the server gives none) after the last break
// or the first visit of the launch, where play starts. Nothing before the first cake of a launch is finished, nothing in the middle of a bake.
//
// It decides by activating the scene's dispatcher object (`dispatcher`, inactive in the scene file); the
// dispatcher itself is left exactly as it is. Its first enabling in a process shows nothing, so the launch's
// first visit activates it to spend that rule, and each later visit activates it only at a break.

#include "platform/core/registry.h"

namespace bakery {

class AdBreak : public Behaviour {
public:
    static constexpr int kDefaultBreakSeconds = 180;

    Ref<Object> dispatcher;

    // Process-wide, so that they cross scene loads; FinishedCake counts the cakes.
    static int finished_cakes;       // cakes finished in this launch
    static int cakes_at_last_break;  // how many were finished when the last break came
    static bool first_visit_done;    // the launch's first visit has spent the dispatcher's first-use rule
    static double last_break_time;   // game time of the last break (the first visit counts as one)
    static int breaks;               // breaks taken in this launch

    void setup() override;

    // The least game time between two breaks, from the remote settings.
    int break_seconds() const;

    static void describe(ClassBuilder<AdBreak>& c) {
        c.field("dispatcher", &AdBreak::dispatcher);
        c.class_field("finished_cakes", &AdBreak::finished_cakes);
        c.class_field("cakes_at_last_break", &AdBreak::cakes_at_last_break);
        c.class_field("first_visit_done", &AdBreak::first_visit_done);
        c.class_field("last_break_time", &AdBreak::last_break_time);
        c.class_field("breaks", &AdBreak::breaks);
    }
};

}  // namespace bakery
