/*
 * Downloads over HTTPS with libcurl's multi interface, without blocking the caller. Get appends a
 * Transfer to a list and either adds its easy handle to the multi handle or marks it refused. Poll
 * answers the refused entries, lets curl move the others on and passes each completed one to
 * Finish, which sorts the outcome into a Result, frees the handle, erases the entry and then calls
 * back. The list has no lock and nothing advances between Polls, so one thread must make the calls
 * on a client and keep polling.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <list>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string& DefaultCa() {
    static std::string path;
    return path;
}

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttps(const std::string& url) {
    if (url.size() < 9) return false;
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return scheme == "https://";
}

}  // namespace

const char* HttpResponse::ResultName(Result result) {
    switch (result) {
        case Result::Success: return "Success";
        case Result::ConnectionError: return "ConnectionError";
        case Result::ProtocolError: return "ProtocolError";
        case Result::DataProcessingError: return "DataProcessingError";
    }
    return "ConnectionError";
}

struct HttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        Callback callback;
        std::size_t maxBytes = 0;
        bool overCap = false;
        HttpResponse response;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        bool refused = false;  // answered on the next Poll without a transfer
    };

    CURLM* multi = nullptr;
    // A list because curl keeps raw pointers into the elements (write target, error buffer,
    // private data): they must not move while other requests are added or erased.
    std::list<Transfer> transfers;

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // Checked before appending, so the body never exceeds the cap. With a cap of 262144 and
        // 250000 bytes held, a chunk of 16384 would make 266384 and ends the transfer; a body of
        // exactly 262144 is accepted.
        if (t->response.body.size() + n > t->maxBytes) {
            t->overCap = true;
            return 0;  // ends the transfer with a write error
        }
        t->response.body.append(data, n);
        return n;
    }

    void Finish(std::list<Transfer>::iterator it, CURLcode code) {
        Transfer& t = *it;
        HttpResponse& r = t.response;
        if (!t.refused) {
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
            // Must come before the general codes: a stop by Write arrives as CURLE_WRITE_ERROR and
            // would get curl's generic text. CURLE_FILESIZE_EXCEEDED is the case where the server
            // announced too large a size up front.
            if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
                r.result = HttpResponse::Result::DataProcessingError;
                r.error = "the file is larger than " + std::to_string(t.maxBytes) + " bytes";
            } else if (code != CURLE_OK) {
                r.result = code == CURLE_WRITE_ERROR || code == CURLE_RECV_ERROR || code == CURLE_PARTIAL_FILE
                               ? HttpResponse::Result::DataProcessingError
                               : HttpResponse::Result::ConnectionError;
                r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            } else if (r.status < 200 || r.status > 299) {
                // Redirects end here too, since Get turns following off: a 301 gives "HTTP status
                // 301".
                r.result = HttpResponse::Result::ProtocolError;
                r.error = "HTTP status " + std::to_string(r.status);
            } else {
                r.result = HttpResponse::Result::Success;
            }
            // Callbacks never see a partial body, nor the page sent with an error status.
            if (!r.Ok()) r.body.clear();
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        // Callback and response are moved out because erase destroys t. Erasing first means the
        // callback can queue a new Get and Pending no longer counts this request.
        Callback callback = std::move(t.callback);
        HttpResponse response = std::move(t.response);
        transfers.erase(it);
        if (callback) callback(response);
    }
};

// Copies the default CA path, so a later SetDefaultCaFile affects new clients and not this one.
HttpClient::HttpClient() : impl_(std::make_unique<Impl>()), caFile_(DefaultCa()) {
    GlobalInitOnce();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each easy handle leaves the multi handle before either is freed; refused entries have none.
    for (auto& t : impl_->transfers) {
        if (!t.easy) continue;
        curl_multi_remove_handle(impl_->multi, t.easy);
        curl_easy_cleanup(t.easy);
    }
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void HttpClient::SetDefaultCaFile(std::string path) { DefaultCa() = std::move(path); }
const std::string& HttpClient::DefaultCaFile() { return DefaultCa(); }

int HttpClient::Pending() const { return static_cast<int>(impl_->transfers.size()); }

void HttpClient::Get(const std::string& url, const HttpLimits& limits, Callback callback) {
    Impl::Transfer& t = impl_->transfers.emplace_back();
    t.callback = std::move(callback);
    t.maxBytes = limits.maxBytes;
    if (!IsHttps(url)) {
        t.refused = true;
        t.response.result = HttpResponse::Result::ConnectionError;
        t.response.error = "only https:// addresses are fetched";
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy || !impl_->multi) {
        if (easy) curl_easy_cleanup(easy);
        t.refused = true;
        t.response.error = "the HTTP client could not start";
        return;
    }
    t.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(&t));
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        // Null again, so the destructor doesn't free the handle a second time.
        t.easy = nullptr;
        t.refused = true;
        t.response.error = "the HTTP client could not queue the request";
    }
}

void HttpClient::Poll() {
    Impl& impl = *impl_;
    // Refused requests answer first, each on the Poll after it was asked.
    for (auto it = impl.transfers.begin(); it != impl.transfers.end();) {
        // Taken first, because Finish erases it.
        auto next = std::next(it);
        if (it->refused) {
            Log::Warning("HTTP: " + it->response.error);
            impl.Finish(it, CURLE_OK);
        }
        it = next;
    }
    if (!impl.multi) return;
    int running = 0;
    curl_multi_perform(impl.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* privateData = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &privateData);
        const auto* owner = reinterpret_cast<const Impl::Transfer*>(privateData);
        // Copied out now: msg is no longer valid once Finish removes the handle from the multi
        // handle.
        const CURLcode code = msg->data.result;
        // The pointer is compared to find the list iterator that Finish needs for erase.
        for (auto it = impl.transfers.begin(); it != impl.transfers.end(); ++it) {
            if (&*it != owner) continue;
            impl.Finish(it, code);
            break;
        }
    }
}

}  // namespace engine
