#pragma once
// WebRequests: fetching a picture from a web address, for the rare screen that shows one. Only http
// and https addresses go out, every answer is capped in size, and a request never blocks the frame:
// it is polled until it is done. The transport is installed by whoever can reach the network; with
// none installed (the headless and desktop builds today) every request fails at once with a reason.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct WebResponse {
    bool ok = false;
    std::string error; // why it failed, for the log
    std::vector<unsigned char> body;
};

// One request in flight.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;
    virtual bool Done() = 0;
    // Valid once Done; called once.
    virtual WebResponse Take() = 0;
};

class IWebTransport {
public:
    virtual ~IWebTransport() = default;
    // Stops reading beyond `maxBytes` and fails the request.
    virtual std::unique_ptr<IWebRequest> Get(const std::string& url, std::size_t maxBytes) = 0;
};

// A picture as it arrived, with the size its header states; the back-end decodes it.
struct FetchedPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes; // PNG or JPEG
};

class WebRequests {
public:
    static constexpr std::size_t MAX_IMAGE_BYTES = 4 * 1024 * 1024;
    static constexpr int MAX_IMAGE_SIDE = 4096;
    static constexpr std::size_t MAX_URL_LENGTH = 2048;

    static void SetTransport(std::shared_ptr<IWebTransport> transport);
    // Why the address may not be fetched; none when it may.
    static std::optional<std::string> CheckUrl(std::string_view url);
    // The address with any user name and password taken out, fit for the log.
    static std::string WithoutCredentials(std::string_view url);
    // A request that is done at once with the reason when the address is refused or nothing can
    // reach the network.
    static std::unique_ptr<IWebRequest> Get(const std::string& url, std::size_t maxBytes);
    // The picture in an answer, or why it is none: not PNG or JPEG, no size, larger than allowed, or
    // a JPEG cut off before its end.
    static std::optional<FetchedPicture> ReadImage(std::vector<unsigned char> bytes, std::string& error);
};

} // namespace Platform
