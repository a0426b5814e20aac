#pragma once
// A small HTTPS server on 127.0.0.1 for the tests of the game's downloads. It makes its own
// certificates at start: the one it serves (for "localhost" and 127.0.0.1), written to a CA
// file the client is told to trust, and an untrusted one and one for another host name that
// a test may switch to. Each path answers with a set status and body, optionally after a
// delay, optionally without a length (the body then ends with the connection).

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpsServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        double delaySeconds = 0;  // before anything is sent
        bool sendLength = true;
    };
    enum class Certificate { Trusted, Untrusted, WrongHost };

    // Starts listening on a free port; `folder` receives the CA file.
    explicit LoopbackHttpsServer(const std::filesystem::path& folder);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    bool Running() const { return listenFd_ >= 0; }
    int Port() const { return port_; }
    // "https://localhost:<port><path>"
    std::string Url(const std::string& path) const;
    const std::filesystem::path& CaFile() const { return caFile_; }

    void Set(const std::string& path, Route route);
    void UseCertificate(Certificate which);
    // Requests answered so far, by path.
    int Hits(const std::string& path) const;

private:
    struct Tls;
    void Serve();
    void Handle(int fd);

    std::unique_ptr<Tls> tls_;
    std::filesystem::path caFile_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    Certificate certificate_ = Certificate::Trusted;
};

}  // namespace testsupport
