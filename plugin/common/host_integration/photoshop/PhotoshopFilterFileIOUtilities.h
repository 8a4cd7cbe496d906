#pragma once

#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterRecord.h"
#include "plugin/common/io/FileIOUtilities.h"

namespace lumo::photoshop {

// The file utilities inside the host: every image loaded is the host's document, read through
// the filter record whatever the path; no file is opened. Saving is the base's.
class PhotoshopFilterFileIOUtilities : public plugin_common::FileIOUtilities {
public:
    explicit PhotoshopFilterFileIOUtilities(const PhotoshopFilterRecord::Ptr& record);

    util::SharedPtr<imgio::ImageLoaderInterface> createImageLoader(
        filesystem::RandomAccessFile* file) override;
    std::unique_ptr<filesystem::RandomAccessFile> openFile(const String& fileName) override;

    // New utilities over the record, stored as the process-wide ones; the caller owns them.
    static util::SharedPtr<plugin_common::FileIOUtilities> create(
        const PhotoshopFilterRecord::Ptr& record);

private:
    PhotoshopFilterRecord::Ptr _record;
};

}  // namespace lumo::photoshop
