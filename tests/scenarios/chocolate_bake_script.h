#pragma once
// The chocolate cake played by touch alone, from "Selection" to its kept picture in "Decoration": the script,
// with a state dump at each hand-over.

#include <string>
#include <vector>

#include "bowl_scene_helpers.h"

namespace bakery::testing {

// A finger pressed at `from`, moved through `points` (each over `seconds`), lifted.
inline std::string sweep(const std::string& from, const std::vector<std::string>& points, double seconds) {
    std::string s = R"({"press_at": )" + from + "}";
    for (const auto& p : points) s += R"(, {"move_to": )" + p + R"(, "seconds": )" + std::to_string(seconds) + "}";
    return s + R"(, {"release": true}, {"frames": 2})";
}

// Back and forth across the bowl at station A, six times.
inline std::string beat_from(const std::string& beater_at) {
    std::vector<std::string> across{"[-15.25, -0.6]"};
    for (int i = 0; i < 6; ++i) {
        across.push_back("[-16.9, -0.6]");
        across.push_back("[-13.6, -0.6]");
    }
    return sweep(beater_at, across, 0.25);
}

inline std::string chocolate_bake_script() {
    std::string s = R"([{"wait": 3.2}, {"click": "ChocolateButton"}, {"wait": 3.5},
        {"expect_scene": "Chocolate Cake"})";
    // The friend on the window sill waits, then cheers the first step done (the baking powder in the bowl).
    s += R"(, {"dump": "0 waiting.json"}, )" + drag_step("BakingPowder", kIntoTheBowl) +
         R"(, {"frames": 12}, {"dump": "0 first step.json"})";
    for (const char* name : {"flour", "sugar", "milk", "salt"}) s += ", " + drag_step(name, kIntoTheBowl);
    s += R"(, {"wait": 1.5}, {"dump": "1 butter and egg.json"}, )";
    s += drag_step("butter", kIntoTheBowl) + R"(, {"wait": 1.3}, )" + drag_step("Egg", kIntoTheBowl);
    // The electric beater opened by a watched video (the hand beater beside it is free), then beaten with.
    s += R"(, {"wait": 1.5}, {"dump": "2 beaters.json"}, {"tap": "ElectricBeaterLock"}, {"frames": 1},
        {"click": "ConfirmVideoButton"}, {"frames": 1}, {"parental_gate": "answer"}, {"frames": 1},
        {"wait": 6.1}, {"click": "TestAdClose"}, {"frames": 3}, )" +
         beat_from("[-18.2, 0.9]");
    s += R"(, {"wait": 1.6}, {"dump": "3 cocoa.json"}, )" + drag_step("coco", kIntoTheBowl);
    s += R"(, {"wait": 1.6}, {"dump": "4 second beater.json"}, )" + beat_from("[-18.2, 0.9]");
    s += R"(, {"wait": 1.2}, {"dump": "5 go on.json"}, {"click": "GoOnButton"}, {"wait": 1.5}, )";
    // The butter over the pan and let go (the bowl comes, the pan lifts), then rubbed over the whole tin.
    s += sweep("[25, 1.85]", {"[28.2, -0.5]"}, 0.4) + R"(, {"wait": 0.5}, )";
    s += sweep("[25, 1.85]", {"[26.8, 0.9]", "[29.5, 0.9]", "[26.8, 0.6]", "[29.5, 0.6]", "[26.8, 0.9]", "[29.5, 0.75]"},
               0.3);
    s += R"(, {"wait": 0.5}, {"dump": "6 greased.json"}, )";
    s += sweep("[21.17, 0.0]", {"[25.5, 0.2]"}, 0.4) + R"(, {"wait": 2.9}, {"dump": "7 poured.json"}, )";
    s += sweep("[28, 0.5]", {"[21.7, 0.2]"}, 0.5) + R"(, {"wait": 0.6}, {"dump": "8 in the oven.json"},
        {"tap_at": [22.9, 1.65]}, {"wait": 5.6}, {"dump": "9 baked.json"}, )";
    s += sweep("[28, 1.62]", {"[27.5, 0.9]", "[22.0, 0.9]"}, 1.0) + R"(, {"wait": 1.0}, {"dump": "10 cut.json"},
        {"click": "NextButton"}, {"wait": 3.5}, {"expect_scene": "Decoration"}, )";
    // The filling piped along the cut face, the cream all round the cake, three sweets dragged onto it, the
    // picture, the friend's bite.
    s += sweep("[4.8, 1.2]", {"[2.3, 0.11]", "[-2.3, 0.11]"}, 0.5) + R"(, {"wait": 0.8}, {"dump": "11 filled.json"}, )";
    s += sweep("[4.8, 1.2]", {"[2.3, -0.355]", "[-2.3, -0.355]", "[-2.3, 0.545]", "[2.3, 0.545]", "[2.3, 1.495]",
                              "[-2.3, 1.495]"},
               0.5);
    s += R"(, {"wait": 0.8}, {"dump": "12 creamed.json"}, )" + drag_step("HeartButton", "[-1.2, 0.6]") + ", " +
         drag_step("StarButton", "[0.3, -1.2]") + ", " + drag_step("CherryButton", "[1.3, 0.5]") +
         R"(, {"wait": 0.4}, {"click": "KeepCakeButton"}, {"wait": 1.0}, {"tap": "TastingFriend"}, {"frames": 6},
        {"dump": "13 bite.json"}, {"wait": 2.5}])";
    return s;
}

}  // namespace bakery::testing
