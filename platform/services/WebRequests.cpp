/*
 * Refuses unfit web addresses before anything is sent, hands the others to the installed
 * transport, and checks the bytes that come back without decoding the picture. Get runs CheckUrl
 * first and turns each refusal into a request that is already done, so a caller polls failures and
 * real fetches alike. The transport sits in one process-wide slot, which SetTransport has to fill
 * before Get can reach the network. ReadImage is a separate step for the received body, and its
 * first failed check decides the error text.
 */
#include "platform/services/WebRequests.h"

#include "platform/services/Links.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Platform {
namespace {

std::shared_ptr<IWebTransport>& Transport() {
    static std::shared_ptr<IWebTransport> transport;
    return transport;
}

class FailedRequest final : public IWebRequest {
public:
    explicit FailedRequest(std::string reason) : reason(std::move(reason)) {}
    bool Done() override { return true; }
    WebResponse Take() override { return {false, reason, {}}; }

private:
    std::string reason;
};

// The caller makes sure that at + count stays within the bytes. 0x02 0x80 gives 2 * 256 + 128 =
// 640; four bytes reach 4294967295 at most, which 64 bits hold without turning negative.
std::int64_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = value * 256 + bytes[at + i];
    }
    return value;
}

bool StartsWith(const std::vector<unsigned char>& bytes, const std::vector<unsigned char>& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// PNG: the first chunk is the header, with width and height right after its type.
std::optional<std::pair<std::int64_t, std::int64_t>> PngSize(const std::vector<unsigned char>& bytes) {
    // Eight signature bytes, the header chunk's length of 13 and its type make 16 bytes, so width
    // starts at 16, height at 20, and 24 bytes are needed to read both.
    static const std::vector<unsigned char> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!StartsWith(bytes, SIGNATURE) || bytes.size() < 24) {
        return std::nullopt;
    }
    return std::pair{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// JPEG: segments follow the start marker until a start-of-frame one gives the size.
std::optional<std::pair<std::int64_t, std::int64_t>> JpegSize(const std::vector<unsigned char>& bytes) {
    if (!StartsWith(bytes, {0xFF, 0xD8})) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // Nine bytes from the marker on are the most one pass reads: a frame's width ends at at + 8.
    while (at + 9 <= bytes.size() && bytes[at] == 0xFF) {
        const unsigned char marker = bytes[at + 1];
        // C4, C8 and CC lie in the same range but start no frame, so they are skipped like other
        // segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // A frame states height before width, after marker, length and one precision byte; the
            // pair is turned round to width first.
            return std::pair{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next one at 20.
        const std::int64_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) {
            return std::nullopt;
        }
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// Coded data stuffs every 0xFF byte it holds, so the end marker stands only at the end (padding
// may follow it). A JPEG cut short would otherwise decode with its lower part filled out in grey.
bool JpegCutShort(const std::vector<unsigned char>& bytes) {
    if (!StartsWith(bytes, {0xFF, 0xD8})) {
        return false;
    }
    // Searched from the back, so an intact file is settled within a few steps however large it is.
    for (std::size_t at = bytes.size() - 1; at > 2; --at) {
        if (bytes[at - 1] == 0xFF && bytes[at] == 0xD9) {
            return false;
        }
    }
    return true;
}

} // namespace

void WebRequests::SetTransport(std::shared_ptr<IWebTransport> transport) {
    Transport() = std::move(transport);
}

std::optional<std::string> WebRequests::CheckUrl(std::string_view url) {
    if (url.size() > MAX_URL_LENGTH) {
        return "the address is longer than " + std::to_string(MAX_URL_LENGTH) + " characters";
    }
    // The cast keeps bytes above 0x7F from comparing as negative and being taken for control
    // characters.
    const bool control = std::any_of(
        url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (control || !Links::IsAllowed(url)) {
        return "only http and https addresses are fetched";
    }
    // Relies on the check above for the "://": without it, npos + 3 would wrap round to 2.
    const std::string_view rest = url.substr(url.find("://") + 3);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == ':' || host.front() == '@') {
        return "the address names no host";
    }
    return std::nullopt;
}

std::string WebRequests::WithoutCredentials(std::string_view url) {
    const std::size_t hostStart = url.find("://");
    if (hostStart == std::string_view::npos) {
        return std::string(url);
    }
    const std::string_view rest = url.substr(hostStart + 3);
    const std::size_t at = rest.substr(0, rest.find_first_of("/?#")).rfind('@');
    if (at == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, hostStart + 3)) + std::string(rest.substr(at + 1));
}

std::unique_ptr<IWebRequest> WebRequests::Get(const std::string& url, std::size_t maxBytes) {
    if (const auto refused = CheckUrl(url)) {
        return std::make_unique<FailedRequest>(*refused);
    }
    if (!Transport()) {
        return std::make_unique<FailedRequest>("this build has no network access");
    }
    std::unique_ptr<IWebRequest> request = Transport()->Get(url, maxBytes);
    return request ? std::move(request) : std::make_unique<FailedRequest>("the request could not be started");
}

std::optional<FetchedPicture> WebRequests::ReadImage(std::vector<unsigned char> bytes, std::string& error) {
    if (bytes.size() > MAX_IMAGE_BYTES) {
        error = "the picture is larger than " + std::to_string(MAX_IMAGE_BYTES) + " bytes";
        return std::nullopt;
    }
    auto size = PngSize(bytes);
    size = size ? size : JpegSize(bytes);
    if (!size) {
        error = "the answer is no PNG or JPEG picture";
        return std::nullopt;
    }
    const auto [width, height] = *size;
    // Tested while still 64 bits wide, since a PNG can state a side that does not fit the int it
    // is cast to below.
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        error = "the picture's size " + std::to_string(width) + " x " + std::to_string(height) +
                " is out of range";
        return std::nullopt;
    }
    if (JpegCutShort(bytes)) {
        error = "the JPEG picture is cut short";
        return std::nullopt;
    }
    return FetchedPicture{static_cast<int>(width), static_cast<int>(height), std::move(bytes)};
}

} // namespace Platform
