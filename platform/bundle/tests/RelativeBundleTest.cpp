#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/bundle/Bundle.h"

namespace orvane::bundle {
namespace relative_bundle_cases {
namespace fs = std::filesystem;

// A bundle folder with a plist and a placeholder executable (opening loads nothing).
void makeBundle(const fs::path& folder, const std::string& identifier) {
    fs::create_directories(folder / "Contents" / "MacOS");
    std::ofstream(folder / "Contents" / "Info.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>"
        << identifier << "</string></dict></plist>";
    std::ofstream(folder / "Contents" / "MacOS" / folder.stem());
}

TEST(RelativeBundle, OpensTheBundleAtAPathFromAnother) {
    const fs::path root = fs::path(std::getenv("ORVANE_TEST_TMPDIR")) / "relative-bundles";
    fs::remove_all(root);
    makeBundle(root / "Loader.plugin", "com.example.loader");
    makeBundle(root / "Tessel 2.plugin" / "Contents" / "PlugIns" / "Tessel 2.bundle",
               "com.example.tessel");
    const Bundle loader = Bundle::open((root / "Loader.plugin").string());
    const Bundle target =
        Bundle::openRelative(loader.path(), "../Tessel 2.plugin/Contents/PlugIns/Tessel 2.bundle");
    EXPECT_EQ(target.identifier(), "com.example.tessel");
    EXPECT_EQ(target.name(), "Tessel 2");
    EXPECT_THROW(Bundle::openRelative(loader.path(), "../Missing.plugin"), std::runtime_error);
    EXPECT_THROW(Bundle::openRelative(loader.path(), (root / "Loader.plugin").string()),
                 std::runtime_error)
        << "an absolute path is not relative";
    EXPECT_THROW(Bundle::openRelative(loader.path(), ""), std::runtime_error);
    fs::remove_all(root);
}

}  // namespace relative_bundle_cases
}  // namespace orvane::bundle
