#include <gtest/gtest.h>

#include "plugin/common/host_integration/photoshop/PhotoshopFilterFileIOUtilities.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"
#include "plugin/common/io/ProductFacts.h"

namespace photoshop_file_io_test {

using lumo::photoshop::PhotoshopFilterFileIOUtilities;
using lumo::photoshop::PhotoshopFilterRecord;
using photoshop_host_session::document;
using photoshop_host_session::HostSession;

TEST(PhotoshopFilterFileIOUtilitiesTest, EveryPathLoadsTheHostsDocument) {
    HostSession run(document(80, 70, 16));
    PhotoshopFilterRecord::Ptr record(new PhotoshopFilterRecord(run.record));
    record->setUses32BitCoordinates(true);
    lumo::plugin_common::setProductFacts({true, lumo::text::FastString<char>()});
    const auto utilities = PhotoshopFilterFileIOUtilities::create(record);
    EXPECT_EQ(lumo::plugin_common::FileIOUtilities::getInstance().get(), utilities.get());
    EXPECT_FALSE(utilities->openFile(lumo::text::FastString<char>(std::string("/etc/passwd"))));
    for (const char* path : {"/no/such/file.tif", ""}) {
        const auto result =
            utilities->loadImage(lumo::text::FastString<char>(std::string(path)), {});
        ASSERT_TRUE(result && result->image) << path;
        EXPECT_EQ(result->image->size(), lumo::math::Vec2i(80, 70));
        EXPECT_EQ(result->image->pixelFormat(), lumo::imaging::PfRGB16);
    }
    lumo::plugin_common::setProductFacts({});
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

}  // namespace photoshop_file_io_test
