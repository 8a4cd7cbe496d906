#include <gtest/gtest.h>

#include <sstream>

#include "platform/testing/TestFolder.h"
#include "platform/updateagent/Dwadmin.h"
#include "platform/updateagent/Registry.h"

namespace orvane::updateagent {
namespace {

struct Tool : ::testing::Test {
    orvane_testing::TestFolder folder;
    std::string file = folder.file("Registrations.txt");
    std::ostringstream out, err;
    int run(const std::vector<std::string>& arguments) {
        return dwadmin(arguments, file, out, err);
    }
};

TEST_F(Tool, RegistersRenewsAndRemoves) {
    const std::string path = "/Apps/My \"Suite\"\t\n\\x";
    EXPECT_EQ(run({"-S", "-P", "com.corvia.orvane", "-v", "1.2.12"}), 1);  // nothing to renew yet
    EXPECT_EQ(run({"-S", "-r", "-P", "com.corvia.orvane", "-v", "1.2.11", "-x", path, "-u",
                   "https://update.corvia.com/service/update2", "-g", ""}),
              0);
    EXPECT_EQ(run({"-S", "-P", "com.corvia.orvane", "-v", "1.2.12"}), 0);
    Registry registry(file);
    ASSERT_TRUE(registry.load());
    ASSERT_EQ(registry.registrations().size(), 1u);
    const Registration& r = registry.registrations().at("com.corvia.orvane");
    EXPECT_EQ(r.version, "1.2.12");
    EXPECT_EQ(r.path, path);
    EXPECT_EQ(r.url, "https://update.corvia.com/service/update2");
    EXPECT_EQ(run({"-S", "-d", "-P", "com.corvia.orvane"}), 0);
    EXPECT_EQ(run({"-S", "-d", "-P", "com.corvia.orvane"}), 1);
    ASSERT_TRUE(registry.load());
    EXPECT_TRUE(registry.registrations().empty());
}

TEST_F(Tool, MalformedCommandLinesChangeNothing) {
    const std::vector<std::string> cases[] = {
        {},
        {"-S"},
        {"-r", "-P", "a", "-v", "1", "-x", "/", "-u", "u"},
        {"-S", "-r", "-P", "a", "-v", "1"},
        {"-S", "-P", "a", "-v"},
        {"-S", "-d", "-r", "-P", "a"},
        {"-S", "-P", "a", "-v", "1", "--evil"},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(run(arguments), 2) << ::testing::PrintToString(arguments);
    }
    EXPECT_FALSE(folder.has("Registrations.txt"));
}

TEST(RegistryFile, BesideTheAgentsBundle) {
    unsetenv("DWADMIN_REGISTRY");
    EXPECT_EQ(registryFileFor(
                  "/p/Library/Corvia/DriftwayAgent/DriftwayAgent.bundle/Contents/MacOS/dwadmin"),
              "/p/Library/Corvia/DriftwayAgent/Registrations.txt");
}

}  // namespace
}  // namespace orvane::updateagent
