#pragma once
// How the desktop test networks behave, from the "test_ads" object of the build settings (or a --config
// file): per ad kind whether it fills, after how many seconds it answers, the failure message, the video's
// length, the reward, and what the viewer does with a full-screen ad:
//   "watch"  plays it to the end, then closes it     "skip"  closes it as soon as the close button shows
//   "close"  the same, counted as closed early       "wait"  waits for a touch on the close button or a
//                                                             script's {"ad": ...} step (the default)
// Every key is optional (docs/command-line.md lists them with their defaults).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bakery {

enum class AdViewer { wait, watch, skip, close };
const char* ad_viewer_name(AdViewer viewer);
// "watch", "skip", "close" or "wait"; false for anything else.
bool parse_ad_viewer(const std::string& text, AdViewer& out);

struct TestAdKind {
    bool fill = true;
    double latency = 0.5;            // seconds from a load (or a show, for network B's next ad) to its answer
    std::string failure = "No fill";  // the failed-to-load message when it does not fill
    double video_seconds = 6;        // how long the full-screen ad plays
    std::string reward_type = "coins";
    double reward_amount = 10;
    AdViewer viewer = AdViewer::wait;
};

struct TestAdSettings {
    // Network A.
    TestAdKind banner;
    TestAdKind interstitial{true, 0.5, "No fill", 5};
    TestAdKind rewarded;
    // Network B: its default placement and every other placement.
    std::string default_placement = "video";
    TestAdKind placement_video{true, 1.0, "No fill", 5};
    TestAdKind placement_rewarded;
    // A tap on a test ad leaves the app for this address (after the grown-ups' check).
    std::string click_url = "https://example.com/";
    // The close button shows after this many seconds (at most 5).
    double close_after = 5;

    // Keys of "test_ads" that are none of the above, for the caller's one warning each.
    std::vector<std::string> unknown_keys;

    // Throws std::runtime_error naming `source` and the key on a bad value.
    static TestAdSettings from_json(const nlohmann::json& json, const std::string& source);

    const TestAdKind& placement(const std::string& name) const;
};

}  // namespace bakery
