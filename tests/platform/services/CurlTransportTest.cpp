/*
 * Sends real HTTP requests through the curl transport to a server on the loopback interface. The
 * fixture gives the server its canned answers by path and installs the transport for WebRequests,
 * then Fetch starts a request and polls until it is done. The tests compare the body or the error
 * text, and pass received bodies on to ReadImage to see whether they are pictures.
 */
#include "platform/services/CurlTransport.h"

#include "platform/services/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using ServicesTest::LoopbackServer;
using ServicesTest::Ok;

using Bytes = std::vector<unsigned char>;

// A 2 x 3 PNG as far as its header goes, which is all the size check reads.
const Bytes PICTURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                    0,    0,   0,   2,   0,    0,    0,    3,    8, 6, 0, 0,  0,   0,   0,   0};

// The location goes in as given, so it can be a path on the same server or a URL with another
// scheme. The zero length tells the client that no body follows.
std::string Redirect(const std::string& location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

// Equals 4194304, the number that the two oversized cases look for in the error text.
constexpr std::size_t FOUR_MIB = 4 * 1024 * 1024;

struct Case {
    const char* path;
    bool ok;
    const char* errorPart; // a piece of the reason a failed request gives
};

class LoopbackFetch : public ::testing::Test {
protected:
    // Both huge bodies are one byte over the limit, so the smallest possible excess has to fail.
    LoopbackFetch()
        : server({{"/picture.png", Ok(std::string(PICTURE.begin(), PICTURE.end()))},
                  {"/moved", Redirect("/picture.png")},
                  {"/to-file", Redirect("file:///etc/hostname")},
                  {"/huge", Ok(std::string(FOUR_MIB + 1, 'x'), false)},
                  {"/huge-stated", Ok(std::string(FOUR_MIB + 1, 'x'))},
                  {"/notes.txt", Ok("just some words")}}) {
        Platform::WebRequests::SetTransport(std::make_shared<Platform::CurlTransport>());
    }
    // The transport is shared by the whole process, so it is taken out again before the next test.
    // This body runs before the server member is destroyed.
    ~LoopbackFetch() override { Platform::WebRequests::SetTransport(nullptr); }

    Platform::WebResponse Fetch(const std::string& path) {
        auto request = Platform::WebRequests::Get(server.Url(path), FOUR_MIB);
        // Sleeps half a millisecond per round, so it gives up after 100 seconds or a little more
        // instead of hanging.
        for (int poll = 0; poll < 200000 && !request->Done(); ++poll) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // This has to be EXPECT, because a fatal ASSERT returns without a value and cannot be used
        // in a function that returns a response.
        EXPECT_TRUE(request->Done()) << path;
        return request->Take();
    }

    LoopbackServer server;
};

class CurlTransportTest : public LoopbackFetch, public ::testing::WithParamInterface<Case> {};

TEST_P(CurlTransportTest, AnswersArriveOrFailWithAReason) {
    const Case& c = GetParam();
    const Platform::WebResponse response = Fetch(c.path);
    EXPECT_EQ(response.ok, c.ok) << response.error;
    if (c.ok) {
        EXPECT_EQ(response.body, PICTURE);
        std::string error;
        const auto picture = Platform::WebRequests::ReadImage(response.body, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, 2);
        EXPECT_EQ(picture->height, 3);
    } else {
        // A failed request hands over no partial data, even when it failed for being too long.
        EXPECT_TRUE(response.body.empty());
        EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
    }
}

// "/moved" must end in the same bytes as the picture itself, so the redirect is followed, while
// the redirect to a file URL is refused. "/missing" has no entry in the server's table.
INSTANTIATE_TEST_SUITE_P(Loopback, CurlTransportTest,
                         ::testing::Values(Case{"/picture.png", true, ""}, Case{"/moved", true, ""},
                                           Case{"/missing", false, "404"}, Case{"/to-file", false, "protocol"},
                                           Case{"/huge", false, "4194304"}, Case{"/huge-stated", false, "4194304"}));

// Transport success and picture recognition are separate: any body may arrive, and ReadImage is
// the step that turns it down.
TEST_F(LoopbackFetch, ANonPictureArrivesButIsNoPicture) {
    const Platform::WebResponse response = Fetch("/notes.txt");
    ASSERT_TRUE(response.ok) << response.error;
    std::string error;
    EXPECT_FALSE(Platform::WebRequests::ReadImage(response.body, error));
    EXPECT_NE(error.find("no PNG or JPEG"), std::string::npos) << error;
}

} // namespace
