#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imgio/ImageLoaderInterface.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterRecord.h"

namespace lumo::photoshop::imageio {

// Reads the host's document, the filter rectangle, through the record into 256-pixel tiles
// held in memory: RGB of the host's depth (8-bit, 16-bit for 16-bit and unknown depths, or
// float), with alpha when the layer has transparency, multiplied by the selection mask when
// there is one. Host samples of 16 bits (0 to 32768) become 0 to 65535.
class PhotoshopFilterImageLoader : public imgio::ImageLoaderInterface {
public:
    explicit PhotoshopFilterImageLoader(const PhotoshopFilterRecord::Ptr& filterRecord);

    util::SharedPtr<imgio::ImageMetaData> getMetaData() override;
    icc::ColorProfile::Ptr getColorProfile() override;
    // Null when the host refuses a tile or the filter rectangle is empty.
    util::SharedPtr<imaging::ImageSource> loadImage(
        const util::Function1<void, double>& progress) override;

private:
    PhotoshopFilterRecord::Ptr filterRecord;
};

}  // namespace lumo::photoshop::imageio
