/*
 * Checks the HTTPS post call against a local TLS server: which answers count as completed or
 * succeeded, which conditions make a post fail, and what percent-encoding leaves alone. The tests
 * that need a server start it in a temporary folder, build requests with requestTo, and then look
 * at the result and at what the server received.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "platform/https/HttpsPost.h"
#include "platform/https/testing/TlsTestServer.h"

namespace platform_https_post_test {

using orvane::https::PostRequest;
using orvane::https::testing::TlsTestServer;

// The request names the server's caFile even when the server was made untrusted, and it is against
// that file that its certificate then fails.
PostRequest requestTo(const TlsTestServer& server, const std::string& body) {
    PostRequest request;
    request.url = "https://" + server.hostAndPort() + "/statrelay/usagestats?v=1";
    request.body = body;
    request.caFile = server.caFile();
    return request;
}

TEST(HttpsPostTest, StatusesOfAnswers) {
    TempFolder folder;
    TlsTestServer server(folder.path());
    for (const int status : {200, 204, 301, 404, 500}) {
        server.setStatus(status);
        const auto result = orvane::https::post(requestTo(server, "a=1&b=2"));
        EXPECT_TRUE(result.completed) << result.error;
        EXPECT_EQ(result.status, status);
        // Integer division keeps the hundreds: 204 gives 2 and is a success, 301 gives 3 and is
        // not, though both completed.
        EXPECT_EQ(result.succeeded(), status / 100 == 2) << status;
    }
    const auto requests = server.requests();
    // Five posts must leave five requests, so none was repeated; ASSERT ends the test before
    // requests[0] could index an empty vector.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].requestLine, "POST /statrelay/usagestats?v=1 HTTP/1.1");
    EXPECT_EQ(requests[0].body, "a=1&b=2");
    EXPECT_EQ(requests[0].headers.find("Cookie"), std::string::npos);
}

TEST(HttpsPostTest, UnverifiedPeersTimeOutsAndOtherSchemesFail) {
    TempFolder folder;
    TlsTestServer untrusted(folder.path(), false);
    const auto refused = orvane::https::post(requestTo(untrusted, "x"));
    EXPECT_FALSE(refused.completed);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_TRUE(untrusted.requests().empty()) << "nothing was sent to it";

    // Without the test authority the system's authorities do not know the server either.
    TempFolder other;
    TlsTestServer server(other.path());
    PostRequest systemTrust = requestTo(server, "x");
    systemTrust.caFile.clear();
    EXPECT_FALSE(orvane::https::post(systemTrust).completed);

    server.setStall(true);
    PostRequest slow = requestTo(server, "x");
    slow.timeoutSeconds = 1;
    const auto timedOut = orvane::https::post(slow);
    EXPECT_FALSE(timedOut.completed);
    // Stalling ends here so that it cannot be the reason why the next post fails.
    server.setStall(false);

    PostRequest plain = requestTo(server, "x");
    plain.url = "http://" + server.hostAndPort() + "/";
    EXPECT_FALSE(orvane::https::post(plain).completed);
}

TEST(HttpsPostTest, PercentEncoding) {
    EXPECT_EQ(orvane::https::percentEncode("orvane-mlw"), "orvane-mlw");
    // The accented letter is two UTF-8 bytes and becomes two escapes, in upper-case hex.
    EXPECT_EQ(orvane::https::percentEncode("a b&c=d/e?\xc3\xa9~_."),
              "a%20b%26c%3Dd%2Fe%3F%C3%A9~_.");
    EXPECT_EQ(orvane::https::percentEncode(""), "");
}

}  // namespace platform_https_post_test
