#pragma once
// A real HTTP server on this machine for tests: Debian's own python3 serving one folder on 127.0.0.1, on a
// free port the system picks. It stops when the object goes. A silent one takes every connection and
// never answers (a server that hangs), so that a client must give up by itself.

#include <filesystem>
#include <string>

namespace bakery::testing {

class LocalHttpServer {
public:
    enum class Answers { files, never };
    explicit LocalHttpServer(std::filesystem::path folder, Answers answers = Answers::files);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/<path>"
    std::string address(const std::string& path) const;
    // Writes a file the server then serves.
    void put(const std::string& path, const std::string& body) const;

private:
    std::filesystem::path folder_;
    int pid_ = -1;
    int port_ = 0;
};

}  // namespace bakery::testing
