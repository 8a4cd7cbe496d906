#include <gtest/gtest.h>

#include <memory>

#include "installer/log/Log.h"
#include "installer/stats/Instrumentation.h"
#include "installer/tests/LogRecords.h"
#include "platform/https/testing/TlsTestServer.h"
#include "platform/testing/TestFolder.h"

namespace orvane::installer {
namespace {

using https::testing::TlsTestServer;
using testing::hasRecord;
using testing::logLines;
using testing::recordOf;

struct Statistics : ::testing::Test {
    orvane_testing::TestFolder folder;
    Log log{folder.file("log.txt")};
};

TEST_F(Statistics, SendsOneRequestWithEveryMetricInOrder) {
    TlsTestServer server(folder.path());
    Instrumentation stats("orvane-installer", "1.2.11", "0123456789abcdef0123", &log,
                          {server.hostAndPort(), server.caFile()});
    stats.addMetricWithKey("INST_OS_Mac_10.9.5", "1");
    stats.addMetricWithKey("INST_HOST_Mac_Bridge_6.0", "1");
    stats.addMetricWithKey("INST_HOST_Mac_Bridge_6.0", "1");
    stats.addMetricWithKey("INST_HOST_Mac_Photoshop_Custom", nullptr);
    stats.sendData();
    ASSERT_TRUE(server.awaitRequests(1));
    const auto request = server.requests().at(0);
    EXPECT_EQ(
        request.requestLine,
        "POST "
        "/statrelay/usagestats?sourceid=orvane-installer&v=1.2.11&client_id=0123456789abcdef0123 "
        "HTTP/1.1");
    EXPECT_EQ(request.body,
              "orvane-installer&0&INST_OS_Mac_10.9.5:c=1&INST_HOST_Mac_Bridge_6.0:c=1&INST_HOST_"
              "Mac_Bridge_6.0:c=1");
    EXPECT_EQ(request.headers.find("Cookie"), std::string::npos);
    const auto lines = logLines(log.getFileName());
    EXPECT_TRUE(
        hasRecord(lines, recordOf("Instrumentation", "sendData", "url", "string", stats.getURL())));
    EXPECT_TRUE(
        hasRecord(lines, recordOf("Instrumentation", "sendData", "response", "string", "200")));
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(Statistics, FailuresAreLoggedAndNothingIsRetried) {
    TlsTestServer server(folder.path());
    server.setStatus(503);
    Instrumentation refused("orvane-installer", "1.2.11", "id", &log,
                            {server.hostAndPort(), server.caFile()});
    refused.addMetricWithKey("INST_OS_Mac_10.9.5", "1");
    refused.sendData();
    EXPECT_TRUE(hasRecord(logLines(log.getFileName()),
                          recordOf("Instrumentation", "sendData", "response", "string", "503")));
    EXPECT_EQ(refused.getArguments().size(), 1u);

    std::string closed;
    {
        TlsTestServer gone(folder.path());
        closed = gone.hostAndPort();
    }
    Log offline(folder.file("offline.txt"));
    Instrumentation unreachable("orvane-installer", "1.2.11", "id", &offline,
                                {closed, server.caFile()});
    unreachable.addMetricWithKey("INST_OS_Mac_10.9.5", "1");
    unreachable.sendData();
    const auto lines = logLines(offline.getFileName());
    EXPECT_TRUE(
        hasRecord(lines, recordOf("Instrumentation", "sendData", "response", "string", "0")));
    EXPECT_EQ(lines.size(), 4u);  // url, args and the two response records

    Log quiet(folder.file("quiet.txt"));
    Instrumentation empty("orvane-installer", "1.2.11", "id", &quiet,
                          {server.hostAndPort(), server.caFile()});
    empty.sendData();
    EXPECT_TRUE(logLines(quiet.getFileName()).empty());
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace orvane::installer
