/*
 * Runs a throwaway HTTP server for tests as a python3 child process started from an inline script.
 * The child's standard output is a pipe on which it prints its port; the constructor waits for
 * that number, so a finished object has a known port and a socket already listening. The
 * destructor ends the child and collects its status.
 */
#include "support/local_http_server.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bakery::testing {

namespace {
// Binds port 0 (the system picks a free one), says which, then serves the folder quietly.
const char* kServer =
    "import functools, http.server, sys\n"
    "class Quiet(http.server.SimpleHTTPRequestHandler):\n"
    "    def log_message(self, *a): pass\n"
    "h = functools.partial(Quiet, directory=sys.argv[1])\n"
    "s = http.server.HTTPServer(('127.0.0.1', 0), h)\n"
    "print(s.server_address[1], flush=True)\n"
    "s.serve_forever()\n";
// Takes connections and holds them, reading nothing and answering nothing.
const char* kSilentServer =
    "import socket\n"
    "s = socket.socket()\n"
    "s.bind(('127.0.0.1', 0))\n"
    "s.listen(64)\n"
    "print(s.getsockname()[1], flush=True)\n"
    "held = []\n"
    "while True:\n"
    "    held.append(s.accept()[0])\n";
}  // namespace

LocalHttpServer::LocalHttpServer(std::filesystem::path folder, Answers answers) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe for the test HTTP server");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string dir = folder_.string();
    // With -c, Python puts the next argument in sys.argv[1], where the file server reads its
    // folder; the silent script ignores it.
    const char* argv[] = {"/usr/bin/python3", "-c", answers == Answers::never ? kSilentServer : kServer, dir.c_str(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or a child that dies without printing would leave
    // fscanf waiting for ever.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start /usr/bin/python3 for the test HTTP server");
    }
    pid_ = pid;
    FILE* in = fdopen(out[0], "r");
    if (!in || std::fscanf(in, "%d", &port_) != 1 || port_ <= 0) {
        if (in) std::fclose(in);
        throw std::runtime_error("the test HTTP server did not say its port");
    }
    std::fclose(in);
}

LocalHttpServer::~LocalHttpServer() {
    // kill() with -1 would signal every process it may reach.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::string LocalHttpServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

// The path must be relative and its folder must exist. The unnamed stream closes at the end of the
// statement, so the file is complete on return.
void LocalHttpServer::put(const std::string& path, const std::string& body) const {
    std::ofstream(folder_ / path, std::ios::binary | std::ios::trunc) << body;
}

}  // namespace bakery::testing
