/*
 * Fetches web addresses over libcurl's multi interface. Get sets up one transfer, adds it to the
 * multi handle that this transport's requests share, and hands back a request object. Polling
 * drives the work: Done on an unfinished request advances every transfer on that handle, so asking
 * about one request may finish another. Curl passes body bytes to Receive as they arrive, and
 * Finish turns curl's result and the HTTP status into the response that Take hands over.
 */
#include "platform/services/CurlTransport.h"

#include <curl/curl.h>

#include <utility>

namespace Platform {

struct CurlTransport::Multi {
    CURLM* handle = curl_multi_init();
    ~Multi() { curl_multi_cleanup(handle); }
    Multi() = default;
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;

    // Moves every transfer on as far as it goes without waiting and records the finished ones.
    void Pump();
};

namespace {

// One transfer's state; curl's private pointer leads back to it when the transfer ends.
struct Transfer {
    CURL* easy = curl_easy_init();
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    bool done = false;
    WebResponse response;

    ~Transfer() { curl_easy_cleanup(easy); }
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void Finish(CURLcode code);
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<Transfer*>(userData);
    const std::size_t length = size * count;
    // Refusing a block makes curl end the transfer with a write error, so tooLarge keeps the real
    // cause for Finish. A body of exactly maxBytes is accepted: with a cap of 100 and 90 bytes
    // held, 10 more fit and 11 do not.
    if (transfer.response.body.size() + length > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // anything but `length` makes curl abandon the transfer
    }
    transfer.response.body.insert(transfer.response.body.end(), data, data + length);
    return length;
}

void Transfer::Finish(CURLcode code) {
    done = true;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the general curl error, because a transfer stopped by Receive also arrives
    // here with a failing code.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
    } else if (status < 200 || status >= 300) {
        response.error = "the server answered " + std::to_string(status);
    } else {
        response.ok = true;
        return;
    }
    // Only failures reach this point, so a partial body or a server's error page is not handed on
    // as content.
    response.body.clear();
}

// Needs maxBytes to be set already. Curl keeps raw pointers to the Transfer, so it must stay at
// one address until its handle is removed; holding it by unique_ptr ensures that.
void Configure(Transfer& transfer, const std::string& url) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, CurlTransport::MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, CurlTransport::TIMEOUT_SECONDS);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CurlTransport::CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
}

class CurlRequest final : public IWebRequest {
public:
    CurlRequest(std::shared_ptr<CurlTransport::Multi> multi, std::unique_ptr<Transfer> transfer)
        : multi(std::move(multi)), transfer(std::move(transfer)) {}
    // Takes the easy handle out of the multi handle before the Transfer's destructor frees it.
    // Dropping an unfinished request this way cancels it.
    ~CurlRequest() override { curl_multi_remove_handle(multi->handle, transfer->easy); }
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    bool Done() override {
        if (!transfer->done) {
            multi->Pump();
        }
        return transfer->done;
    }
    // Moves the response out, so call it once, after Done has returned true; until then curl may
    // still be adding to the body.
    WebResponse Take() override { return std::move(transfer->response); }

private:
    std::shared_ptr<CurlTransport::Multi> multi;
    std::unique_ptr<Transfer> transfer;
};

} // namespace

void CurlTransport::Multi::Pump() {
    int running = 0;
    curl_multi_perform(handle, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(handle, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        reinterpret_cast<Transfer*>(owner)->Finish(message->data.result);
    }
}

CurlTransport::CurlTransport() = default;

std::unique_ptr<IWebRequest> CurlTransport::Get(const std::string& url, std::size_t maxBytes) {
    // Made with the first request, not at start-up: most runs never fetch anything, and curl's set-up
    // (its TLS library's included) would only delay the first frame.
    if (!multi) {
        // A function-local static, so curl's global set-up runs once however many transports are
        // made.
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        (void)initialised;
        multi = std::make_shared<Multi>();
    }
    auto transfer = std::make_unique<Transfer>();
    if (!multi->handle || !transfer->easy) {
        return nullptr;
    }
    transfer->maxBytes = maxBytes;
    Configure(*transfer, url);
    if (curl_multi_add_handle(multi->handle, transfer->easy) != CURLM_OK) {
        return nullptr;
    }
    return std::make_unique<CurlRequest>(multi, std::move(transfer));
}

} // namespace Platform
