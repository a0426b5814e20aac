#pragma once
// Files from the game's web host: HTTPS GET requests that run beside the frame loop. `Get`
// only queues a request; `Poll`, called once a frame by the owner, moves every transfer on
// without waiting and hands each finished answer to its callback, on the caller's thread.
// Every request has a connect timeout, a total timeout and a cap on the body's size, and
// checks the server's certificate and host name.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpLimits {
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 10000;
    std::size_t maxBytes = 256 * 1024;
};

struct HttpResponse {
    enum class Result {
        Success,
        ConnectionError,      // no answer: refused, unreachable, TLS or certificate failure, timeout
        ProtocolError,        // an answer with a status other than 2xx
        DataProcessingError,  // the body broke the size cap or could not be received whole
    };
    Result result = Result::ConnectionError;
    long status = 0;          // the HTTP status, 0 without an answer
    std::string body;
    std::string error;        // a one-line reason when result is not Success

    bool Ok() const { return result == Result::Success; }
    static const char* ResultName(Result result);
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();  // drops unfinished requests without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Certificates trusted beside the system's (tests trust the one they made). Empty: the
    // system's only.
    void SetCaFile(std::string path) { caFile_ = std::move(path); }

    // Queues a GET of `url`. Only https:// addresses are fetched; anything else is answered
    // (on the next Poll) as a connection error. The callback is never called from here.
    void Get(const std::string& url, const HttpLimits& limits, Callback callback);

    // Moves the transfers on without blocking and calls back for every one that finished.
    void Poll();
    int Pending() const;

    // The CA file every new client starts with (settings and tests set it).
    static void SetDefaultCaFile(std::string path);
    static const std::string& DefaultCaFile();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string caFile_;
};

}  // namespace engine
