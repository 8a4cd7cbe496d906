#pragma once

#include "filtermodule/DynamicTextureMap.h"

namespace lumo {
namespace plugin_common {

// The application's texture map: texture files read as TIFF, JPEG or PNG by their content,
// thumbnails written as JPEG with the user's save settings, textures converted and thumbnails
// scaled by the working colour space manager.
class CustomIODynamicTextureMap : public lumo::filtermodule::DynamicTextureMap {
public:
    CustomIODynamicTextureMap(const String& folder, const String& resourceFolder);
    ~CustomIODynamicTextureMap() override;

    // Logs "Failed to load image" and leaves both outputs alone when the file cannot be read.
    void readImage(const Progress& progress, const String& path,
                   lumo::util::SharedPtr<lumo::imaging::ImageSource>& image,
                   ProfilePtr& profile) override;
    void writeJpeg(const String& path, const ImagePtr& image) override;
    ImagePtr toWorkingColorSpace(const ImagePtr& image, const ProfilePtr& profile) override;
    float workingGamma() override;
};

lumo::util::SharedPtr<CustomIODynamicTextureMap> createCustomIODynamicTextureMap(
    const lumo::text::FastString<char>& folder, const lumo::text::FastString<char>& resourceFolder);

}  // namespace plugin_common
}  // namespace lumo
