/*
 * Checks the name, camera data and size gathered from a fake host, and what comes back when the
 * host has no such properties.
 */
#include "classic/host/PictureInformation.h"

#include <gtest/gtest.h>

#include "classic/host/testing/FakeHost.h"
#include "classic/host/tests/ExifBlock.h"

namespace {

TEST(PictureInformationTest, NamesCameraAndSize) {
    FakeHost host;
    // The path mixes both separators, and the file name is what follows the last one.
    host.SetUnicodeName(u"C:\\photos/2026\\Stra\u00dfe.tif");
    ExifBlock block;
    // The model entry counts ten bytes, but the text read back ends at its first zero byte.
    block.Ifd(8, {{34855, 3, 1, 1600}, {272, 2, 10, 100}}).Bytes(100, std::string("EOS\0\0\0", 6));
    host.SetExif(block.Text());
    host.SetDocument(plugInModeRGBColor, 40, 30, 3, 1, std::vector<unsigned char>(3600));

    wxString name, fileName, iso, model;
    wxSize size;
    GetPictureInformation(host.Record(), &name, &fileName, &iso, &model, &size);
    // The literal is split because an e right after \x9f would be read as part of the hex escape.
    EXPECT_EQ(name, wxString::FromUTF8("C:\\photos/2026\\Stra\xc3\x9f"
                                       "e.tif"));
    EXPECT_EQ(fileName, wxString::FromUTF8("Stra\xc3\x9f"
                                           "e.tif"));
    EXPECT_EQ(iso, "1600");
    EXPECT_EQ(model, "EOS");
    EXPECT_EQ(size, wxSize(40, 30));
    EXPECT_EQ(host.LiveHandles(), 0u);
    EXPECT_EQ(host.Violations(), 0);
}

TEST(PictureInformationTest, MissingPropertiesLeaveEmptyTexts) {
    FakeHost host;
    // The old texts show that a missing property clears its output; outputs that are not wanted
    // may be null.
    wxString name = "old", model = "old";
    GetPictureInformation(host.Record(), &name, nullptr, nullptr, &model, nullptr);
    EXPECT_EQ(name, "");
    EXPECT_EQ(model, "");
    GetPictureInformation(nullptr, &name, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace
