#pragma once

#include "plugin/sorrel/src/common/filtering/TextureEffectModel.h"

namespace lumo {
namespace sorrel {

// The texture tables, by choice index; the number shown to the user is the index + 1.
constexpr int kDirtTextureCount = 50;
constexpr int kFrameTextureCount = 41;
constexpr int kLightLeakTextureCount = 56;
constexpr int kPhotoPlateTextureCount = 21;
extern const char* const dirtTextureNames[kDirtTextureCount];
extern const char* const frameTextureNames[kFrameTextureCount];
// Complete file names, TIFF or JPEG.
extern const char* const lightLeakTextureNames[kLightLeakTextureCount];
extern const char* const photoPlateTextureNames[kPhotoPlateTextureCount];

// Dust and scratches, "relighten" over the image: "strengthScratch", "posXScratch",
// "posYScratch" and the texture "ScratchCombo", with control points.
class TextureDirtModel : public TextureEffectModel {
public:
    TextureDirtModel();
};

// Light leaks, "screen2" over the image: "strengthLightLeak" (0 to 100), "posXLightLeak",
// "posYLightLeak" and the texture "LeakCombo", with control points.
class TextureLightLeakModel : public TextureEffectModel {
public:
    TextureLightLeakModel();
};

// Wet-plate borders fitted to the image and laid on with "relighten": "strength" and the
// texture "BorderTypeCombo", with control points.
class TexturePhotoPlateModel : public TextureEffectModel {
public:
    TexturePhotoPlateModel();
};

// Film frames in "hardlight" at full strength: "post_scale_factor" (the slider's 100 to 0
// scale the frame by 1.0 to 1.1) and the texture "FrameCombo", whose entries live in its
// description rather than a combo box. No control points.
class TextureFrameModel : public TextureEffectModel {
public:
    TextureFrameModel();

    void addComboParameter(const String& name, const String& label,
                           const std::vector<String>& entries,
                           const lumo::util::Function1<void, int>& onChange) override;
};

}  // namespace sorrel
}  // namespace lumo
