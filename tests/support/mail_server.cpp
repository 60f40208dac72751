/*
 * Builds the two halves of a mail test: throwaway certificates made by running openssl through the
 * shell, and a Python SMTP server run as a child process. The child reports its port on standard
 * output, which the constructor waits for, while its standard input carries release() and, by
 * closing, the request to end. Standard error goes to a log file that is quoted in the exception
 * when start-up fails. Accepted mails come back as JSON files in a folder, which mails() reads
 * afresh on each call.
 */
#include "support/mail_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace bakery::testing {

namespace {

// Debian's own interpreter: it sees Debian's python3-aiosmtpd, which a version manager's python3 earlier
// on PATH may not.
constexpr const char* kPython = "/usr/bin/python3";

// Inside single quotes the shell treats nothing as special but the closing quote, so each quote in
// the text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Output is appended, so the log holds the earlier openssl commands too, and the exception carries
// all of it.
void run(const std::string& command, const std::filesystem::path& log) {
    const std::string line = command + " >>" + quote(log.string()) + " 2>&1";
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("openssl failed: " + command + "\n" + read_all(log));
}

}  // namespace

// The order matters: the last command signs the server's request with the first authority's key
// and certificate, so those must exist by then.
TestCertificates::TestCertificates() {
    const auto dir = folder_.path();
    const auto log = dir / "openssl.log";
    // -nodes leaves the private keys unencrypted; otherwise openssl would ask for a passphrase.
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const std::string authority_extensions =
        " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign";
    run("openssl req -x509" + key + " -keyout " + quote((dir / "ca.key").string()) + " -out " +
            quote(authority().string()) + " -days 2 -subj '/CN=Bakery throwaway test CA'" + authority_extensions,
        log);
    run("openssl req -x509" + key + " -keyout " + quote((dir / "other-ca.key").string()) + " -out " +
            quote(other_authority().string()) + " -days 2 -subj '/CN=Bakery other test CA'" + authority_extensions,
        log);
    // The extensions are handed over at signing through this file, as the request made below
    // carries only the subject.
    std::ofstream(dir / "server.ext") << "subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n"
                                         "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n";
    run("openssl req" + key + " -keyout " + quote(server_key().string()) + " -out " +
            quote((dir / "server.csr").string()) + " -subj /CN=localhost",
        log);
    run("openssl x509 -req -in " + quote((dir / "server.csr").string()) + " -CA " + quote(authority().string()) +
            " -CAkey " + quote((dir / "ca.key").string()) + " -CAcreateserial -days 2 -out " +
            quote(server_certificate().string()) + " -extfile " + quote((dir / "server.ext").string()),
        log);
}

TestMailServer::TestMailServer(const TestCertificates& certificates, MailServerOptions options) {
    const auto mails_dir = folder_.path() / "mails";
    std::filesystem::create_directories(mails_dir);
    const std::string script = std::string(BAKERY_TEST_SOURCE_DIR) + "/mail/smtp_test_server.py";
    std::vector<std::string> args = {kPython, script, "--mails", mails_dir.string(), "--login", options.login,
                                     "--password", options.password};
    if (options.starttls) {
        args.insert(args.end(), {"--cert", certificates.server_certificate().string(), "--key",
                                 certificates.server_key().string()});
    }
    if (options.hold) args.push_back("--hold");

    int in_pipe[2], out_pipe[2];
    // With O_CLOEXEC the child keeps only the copies that dup2 makes as descriptors 0 and 1. If it
    // also inherited in_pipe[1], it would hold its own input open and never see it close.
    if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes for the mail server");
    const std::string errors = (folder_.path() / "server.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or change between here and
    // posix_spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in_pipe[0]);
    // Without this close, a child that exits early would leave the read loop waiting instead of
    // returning 0.
    close(out_pipe[1]);
    to_server_ = in_pipe[1];
    if (rc != 0) {
        close(out_pipe[0]);
        pid_ = -1;
        throw std::runtime_error("cannot start " + std::string(kPython));
    }
    // The first line is the port; the server closes nothing else, so read up to the line feed.
    std::string line;
    char c = 0;
    while (true) {
        const ssize_t n = read(out_pipe[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    close(out_pipe[0]);
    try {
        // stoi throws on an empty line, which is what a child that died before printing leaves;
        // port 0 then leads to the exception with the server's log.
        port_ = std::stoi(line);
    } catch (...) {
        port_ = 0;
    }
    if (port_ <= 0) throw std::runtime_error("the mail server did not start:\n" + read_all(errors));
}

// This body runs before folder_ is destroyed, so the child has ended before its mails and log are
// removed.
TestMailServer::~TestMailServer() {
    if (to_server_ >= 0) close(to_server_);  // the server ends when its input closes
    if (pid_ > 0) {
        int status = 0;
        // A result of 0 means the child is still running, so it gets SIGTERM and a blocking wait.
        // If it has already ended, this call has collected it and no signal is sent.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, &status, 0);
        }
    }
}

void TestMailServer::release() {
    const char line[] = "go\n";
    if (write(to_server_, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1))
        throw std::runtime_error("cannot reach the mail server");
}

std::vector<nlohmann::json> TestMailServer::mails() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "mails"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no set order, so the order of the mails rests on their file names
    // sorting as they arrived.
    std::sort(files.begin(), files.end());
    std::vector<nlohmann::json> mails;
    for (const auto& file : files) mails.push_back(nlohmann::json::parse(read_all(file)));
    return mails;
}

}  // namespace bakery::testing
