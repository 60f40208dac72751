/*
 * Runs the game binary through the shell and gathers what it left: exit status, both output
 * streams and a JSON dump of its state. The window and headless calls share one path through
 * run_binary, and BakeryRun's methods then search the result without running anything again.
 */
#include "support/run_bakery.h"

#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace bakery::testing {

namespace {

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

BakeryRun run_binary(const std::vector<std::string>& args, const std::string& script, bool headless) {
    BakeryRun run;
    auto dir = test_folder();
    run.data_dir = dir / "data";
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + quote(BAKERY_BINARY) +
                          (headless ? " --headless" : "");
    bool has_dump = false, has_data = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        command += " " + quote(args[i]);
        // Flags from the caller win over the defaults added below. A dump sent elsewhere does not
        // fill run.state, since only state.json in the test folder is read.
        has_dump = has_dump || args[i] == "--dump-state";
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            has_data = true;
            run.data_dir = args[i + 1];
        }
    }
    if (!has_data) command += " --data-dir " + quote(run.data_dir.string());
    auto dump = dir / "state.json";
    if (!has_dump) command += " --dump-state " + quote(dump.string());
    if (!script.empty()) {
        auto file = dir / "script.json";
        std::ofstream(file) << script;
        command += " --script " + quote(file.string());
    }
    command += " >" + quote((dir / "out.txt").string()) + " 2>" + quote((dir / "err.txt").string()) + " </dev/null";
    int raw = std::system(command.c_str());
    // std::system gives a wait status, so the exit code must be unpacked; -1 stands for a shell
    // that did not exit normally.
    run.exit_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_file(dir / "out.txt");
    run.err = read_file(dir / "err.txt");
    if (std::filesystem::exists(dump)) {
        try {
            run.state = nlohmann::json::parse(read_file(dump));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "state dump is not JSON: " << e.what();
        }
    }
    return run;
}

}  // namespace

BakeryRun run_bakery(const std::vector<std::string>& args, const std::string& script) { return run_binary(args, script, true); }

BakeryRun run_bakery_in_window(const std::vector<std::string>& args, const std::string& script) {
    return run_binary(args, script, false);
}

bool BakeryRun::logged(const std::string& line) const { return count(line) > 0; }

std::size_t BakeryRun::count(const std::string& line) const {
    std::size_t n = 0;
    std::istringstream in(out);
    // Compares whole lines of standard output: a line that merely contains the text adds 0.
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
}

// The pointer refers into state, so it is valid only while this BakeryRun lives and state is
// unchanged.
const nlohmann::json* BakeryRun::object(const std::string& path) const {
    if (!state.contains("objects")) return nullptr;
    for (const auto& o : state["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace bakery::testing
