#pragma once
// CurlTransport: the desktop builds' way onto the network, over libcurl's multi interface so a
// request only moves when it is polled and never holds up a frame. Redirects are few and stay on
// http or https, certificates are checked, no cookies are kept, and an answer is cut off the moment
// it grows past its cap. The web build installs none, so its requests fail as having no network.

#include "platform/services/WebRequests.h"

#include <memory>

namespace Platform {

class CurlTransport final : public IWebTransport {
public:
    static constexpr long MAX_REDIRECTS = 5;
    static constexpr long TIMEOUT_SECONDS = 30;
    static constexpr long CONNECT_TIMEOUT_SECONDS = 10;

    CurlTransport();
    std::unique_ptr<IWebRequest> Get(const std::string& url, std::size_t maxBytes) override;

    struct Multi;

private:
    std::shared_ptr<Multi> multi;
};

} // namespace Platform
