/*
 * Turns the "test_ads" object of the build settings into a TestAdSettings. It starts from the
 * defaults and overwrites only the keys that are present, so a missing key keeps its default. A
 * bad value throws through fail, which names the source and the key's full path. Unknown keys are
 * treated in two ways: at the top level they are collected for the caller, inside an ad kind they
 * throw.
 */
#include "platform/ads/test_ad_settings.h"

#include <algorithm>
#include <stdexcept>

namespace bakery {

const char* ad_viewer_name(AdViewer viewer) {
    switch (viewer) {
        case AdViewer::wait: return "wait";
        case AdViewer::watch: return "watch";
        case AdViewer::skip: return "skip";
        case AdViewer::close: return "close";
    }
    return "wait";
}

// Compares with ad_viewer_name, so both directions share one spelling. A new viewer must also join
// the list below or it will never be recognised. On failure out keeps its old value.
bool parse_ad_viewer(const std::string& text, AdViewer& out) {
    for (AdViewer v : {AdViewer::wait, AdViewer::watch, AdViewer::skip, AdViewer::close})
        if (text == ad_viewer_name(v)) {
            out = v;
            return true;
        }
    return false;
}

namespace {

// The key is the path below "test_ads", as in "rewarded.latency". Callers rely on this never
// returning: they go on to read the value without a check of their own.
[[noreturn]] void fail(const std::string& source, const std::string& key, const std::string& problem) {
    throw std::runtime_error("build settings \"" + source + "\": key \"test_ads." + key + "\" " + problem);
}

void read_number(const nlohmann::json& j, const char* key, double& out, const std::string& source,
                 const std::string& path, double lo, double hi) {
    // Needed before the lookup, since operator[] on a const json must not be given a missing key.
    // A key that is present but null is not skipped; it fails the type test.
    if (!j.contains(key)) return;
    const auto& v = j[key];
    // Both bounds are allowed and whole numbers are accepted. A value outside is rejected, not
    // clamped: a latency of 3600 passes, 3601 throws.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
        fail(source, path + key, "must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = v.get<double>();
}

void read_text(const nlohmann::json& j, const char* key, std::string& out, const std::string& source, const std::string& path) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) fail(source, path + key, "must be a text");
    out = j[key].get<std::string>();
}

void read_kind(const nlohmann::json& j, const char* key, TestAdKind& out, const std::string& source) {
    if (!j.contains(key)) return;
    const auto& k = j[key];
    const std::string path = std::string(key) + ".";
    if (!k.is_object()) fail(source, key, "must be an object");
    for (auto it = k.begin(); it != k.end(); ++it) {
        // Every key read further down must be listed here too, or settings that use it are
        // rejected.
        static const char* known[] = {"fill", "latency", "failure", "video_seconds", "reward_type", "reward_amount", "viewer"};
        bool ok = false;
        for (const char* n : known) ok = ok || it.key() == n;
        if (!ok) fail(source, path + it.key(), "is not a test ad setting");
    }
    if (k.contains("fill")) {
        if (!k["fill"].is_boolean()) fail(source, path + "fill", "must be true or false");
        out.fill = k["fill"].get<bool>();
    }
    read_number(k, "latency", out.latency, source, path, 0, 3600);
    read_text(k, "failure", out.failure, source, path);
    read_number(k, "video_seconds", out.video_seconds, source, path, 0.1, 600);
    read_text(k, "reward_type", out.reward_type, source, path);
    read_number(k, "reward_amount", out.reward_amount, source, path, 0, 1e9);
    if (k.contains("viewer")) {
        if (!k["viewer"].is_string() || !parse_ad_viewer(k["viewer"].get<std::string>(), out.viewer))
            fail(source, path + "viewer", "must be \"wait\", \"watch\", \"skip\" or \"close\"");
    }
}

}  // namespace

TestAdSettings TestAdSettings::from_json(const nlohmann::json& root, const std::string& source) {
    TestAdSettings s;
    if (!root.is_object() || !root.contains("test_ads")) return s;
    const auto& j = root["test_ads"];
    if (!j.is_object()) fail(source, "", "must be an object");
    static const char* const known[] = {"viewer",          "banner",         "interstitial", "rewarded",   "placement_video",
                                        "placement_rewarded", "default_placement", "click_url", "close_after"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            s.unknown_keys.push_back(it.key());
    // The shared "viewer" first, so that a kind's own one wins.
    if (j.contains("viewer")) {
        // Left unset because the code below either stores a parsed viewer in it or throws.
        AdViewer v;
        if (!j["viewer"].is_string() || !parse_ad_viewer(j["viewer"].get<std::string>(), v))
            fail(source, "viewer", "must be \"wait\", \"watch\", \"skip\" or \"close\"");
        // With "viewer": "skip" and a "rewarded" object saying "watch", all five kinds get skip
        // here, then read_kind changes rewarded to watch.
        for (TestAdKind* k : {&s.banner, &s.interstitial, &s.rewarded, &s.placement_video, &s.placement_rewarded}) k->viewer = v;
    }
    read_kind(j, "banner", s.banner, source);
    read_kind(j, "interstitial", s.interstitial, source);
    read_kind(j, "rewarded", s.rewarded, source);
    read_kind(j, "placement_video", s.placement_video, source);
    read_kind(j, "placement_rewarded", s.placement_rewarded, source);
    read_text(j, "default_placement", s.default_placement, source, "");
    read_text(j, "click_url", s.click_url, source, "");
    read_number(j, "close_after", s.close_after, source, "", 0, 5);
    return s;
}

// Follows the configured default: if default_placement is "bonus", then "bonus" and the empty name
// use placement_video, and "video" becomes a placement_rewarded one. The reference points into
// these settings and lives only as long as they do.
const TestAdKind& TestAdSettings::placement(const std::string& name) const {
    return name.empty() || name == default_placement ? placement_video : placement_rewarded;
}

}  // namespace bakery
