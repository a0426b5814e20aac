/*
 * Serves HTTPS on the loopback address so a client can be tested against real handshakes, replies,
 * delays and certificate faults. The constructor makes three self-signed certificates, writes two
 * of them to a CA file and starts an acceptor thread; Serve hands each connection to its own
 * Handle thread, which answers one request and closes. Routes, hit counts, the chosen certificate
 * and the worker list are shared between threads under one mutex. The destructor raises a stop
 * flag and joins the acceptor before the workers.
 */
#include "support/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace testsupport {

namespace {

struct KeyAndCert {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// A self-signed certificate for `names` (subjectAltName syntax), valid for a day.
KeyAndCert MakeCertificate(const char* commonName, const char* names, long serial) {
    KeyAndCert out;
    out.key = EVP_EC_gen("P-256");
    out.cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(out.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(out.cert), serial);
    // Begins an hour in the past, so a small clock difference does not make the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(out.cert), 86400);
    X509_set_pubkey(out.cert, out.key);
    X509_NAME* name = X509_get_subject_name(out.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(out.cert, name);
    // Marked as an authority so that a self-signed certificate can stand in the client's CA file
    // as its own issuer.
    AddExtension(out.cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(out.cert, NID_subject_alt_name, names);
    X509_sign(out.cert, out.key, EVP_sha256());
    return out;
}

SSL_CTX* ContextFor(const KeyAndCert& kc) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, kc.cert);
    SSL_CTX_use_PrivateKey(ctx, kc.key);
    return ctx;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

struct LoopbackHttpsServer::Tls {
    KeyAndCert trusted, untrusted, wrongHost;
    SSL_CTX* trustedCtx = nullptr;
    SSL_CTX* untrustedCtx = nullptr;
    SSL_CTX* wrongHostCtx = nullptr;

    ~Tls() {
        for (SSL_CTX* c : {trustedCtx, untrustedCtx, wrongHostCtx})
            if (c) SSL_CTX_free(c);
        for (KeyAndCert* kc : {&trusted, &untrusted, &wrongHost}) {
            if (kc->cert) X509_free(kc->cert);
            if (kc->key) EVP_PKEY_free(kc->key);
        }
    }
};

LoopbackHttpsServer::LoopbackHttpsServer(const std::filesystem::path& folder) : tls_(std::make_unique<Tls>()) {
    tls_->trusted = MakeCertificate("localhost", "DNS:localhost,IP:127.0.0.1", 1);
    // Has the same names as the first, so its absence from the CA file is what a client has to
    // object to.
    tls_->untrusted = MakeCertificate("localhost", "DNS:localhost,IP:127.0.0.1", 2);
    // Listed in the CA file like the first, so what a client finds wrong is the host name: Url
    // asks for localhost, and this one names elsewhere.invalid.
    tls_->wrongHost = MakeCertificate("elsewhere.invalid", "DNS:elsewhere.invalid", 3);
    tls_->trustedCtx = ContextFor(tls_->trusted);
    tls_->untrustedCtx = ContextFor(tls_->untrusted);
    tls_->wrongHostCtx = ContextFor(tls_->wrongHost);

    // The client trusts the served certificate and the other-host one, never the untrusted.
    std::filesystem::create_directories(folder);
    caFile_ = folder / "loopback-ca.pem";
    if (FILE* f = std::fopen(caFile_.c_str(), "w")) {
        PEM_write_X509(f, tls_->trusted.cert);
        PEM_write_X509(f, tls_->wrongHost.cert);
        std::fclose(f);
    }

    // A client that gave up (a timeout, a size cap) closes its end while we still write.
    std::signal(SIGPIPE, SIG_IGN);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return;
    int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below writes the choice back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Serve(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> workers;
    {
        // The list is taken out under the lock and joined outside it: a worker still in Handle may
        // need the same mutex, and joining it while holding the lock would wait for good. The
        // acceptor has ended by now, so no worker is added.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string LoopbackHttpsServer::Url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port_) + path;
}

void LoopbackHttpsServer::Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

void LoopbackHttpsServer::UseCertificate(Certificate which) {
    std::lock_guard lock(mutex_);
    certificate_ = which;
}

int LoopbackHttpsServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void LoopbackHttpsServer::Serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Waits at most 20 ms at a time, so a raised stop flag is noticed soon even when no client
        // connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] { Handle(fd); });
    }
}

void LoopbackHttpsServer::Handle(int fd) {
    SSL_CTX* ctx = nullptr;
    {
        std::lock_guard lock(mutex_);
        ctx = certificate_ == Certificate::Trusted     ? tls_->trustedCtx
              : certificate_ == Certificate::Untrusted ? tls_->untrustedCtx
                                                       : tls_->wrongHostCtx;
    }
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    std::string request;
    if (SSL_accept(ssl) == 1) {
        char buffer[4096];
        // Reads until the blank line that ends the headers, in as many pieces as they come, and
        // stops asking for more at 64 KiB.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // For GET /a HTTP/1.1 the spaces stand at 3 and 6, so the path is the two characters /a. A
    // failed handshake leaves the request empty, so no space is found and no hit is counted.
    const std::size_t sp1 = request.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    if (sp2 != std::string::npos) {
        const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
        Route route{404, "", 0, true};
        {
            std::lock_guard lock(mutex_);
            auto it = routes_.find(path);
            // The route is copied, so a later Set does not alter a reply under way. An unset path
            // keeps the 404 and is counted all the same, before the delay begins.
            if (it != routes_.end()) route = it->second;
            ++hits_[path];
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(route.delaySeconds);
        // Slept in 5 ms steps so that a long delay does not hold up the destructor.
        while (!stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!stop_) {
            std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
            // Without the length, the client learns the end of the body from the connection
            // closing.
            if (route.sendLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
            head += "Connection: close\r\n\r\n";
            std::string all = head + route.body;
            std::size_t sent = 0;
            while (sent < all.size() && !stop_) {
                const int n = SSL_write(ssl, all.data() + sent, static_cast<int>(std::min<std::size_t>(all.size() - sent, 16384)));
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            SSL_shutdown(ssl);
        }
    }
    // SSL_set_fd leaves ownership of the socket here, so freeing the SSL object does not close it.
    SSL_free(ssl);
    ::close(fd);
}

}  // namespace testsupport
