#pragma once

#include <vector>

#include "plugin/common/base/ScopedConnection.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"
#include "plugin/sorrel/src/common/gui/texture_select_view.h"

namespace lumo::sorrel {

class TextureEffectModel;

// What sets one texture module apart: its model, its parameters and its texture catalogue.
// The catalogue's order is the model's texture index, which stored settings keep; the chooser
// shows it category after category in display order.
struct TextureModuleKind {
    struct Category {
        const char* label;
        int count;
    };

    TextureEffectModel* (*createModel)();
    const char* slider;
    // Null when the texture has no position of its own.
    const char* positionX;
    const char* positionY;
    const char* combo;
    const char* const* textures;
    int textureCount;
    // The catalogue position shown at each display position; null for the catalogue's order.
    const int* displayOrder;
    const Category* categories;
    int categoryCount;
    // The chooser's names end before their first "." (file names).
    bool cutExtensions;
    // Control points: the overlay, the "Control Points" section and the inking relay.
    bool controlPoints;
};

// The texture overlay modules' common form: the strength slider and the texture chooser over
// the "Control Points" section, the control-point overlay and, for textures with a position,
// the control that moves the texture on the image. Variation moves the strength and the
// position and, when asked, picks any texture of the catalogue.
class TextureEffectModule : public OrlenFilterModule {
public:
    explicit TextureEffectModule(const TextureModuleKind& kind);
    ~TextureEffectModule() override;

    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void randomize(bool changeTexture, float amount) override;

    plugin_common::OICInterface* createTextureMoveControl();

    // The chooser's entries: names in display order and the parameter value of each.
    std::vector<String> chooserNames() const;
    std::vector<int> chooserValues() const;

private:
    gui::FrameLayout* createTexturePanel();

    const TextureModuleKind& _kind;
    plugin_common::ScopedConnection _inkingForwarding;
};

class TextureDirtModule : public TextureEffectModule {
public:
    TextureDirtModule();
};

class TextureLightLeakModule : public TextureEffectModule {
public:
    TextureLightLeakModule();
};

class TexturePhotoPlateModule : public TextureEffectModule {
public:
    TexturePhotoPlateModule();
};

class TextureFrameModule : public TextureEffectModule {
public:
    TextureFrameModule();
};

filtermodule::IFilterModule::Ptr createTextureDirtModule(const OrlenFilterModule::String& id);
filtermodule::IFilterModule::Ptr createTextureLightLeakModule(const OrlenFilterModule::String& id);
filtermodule::IFilterModule::Ptr createTexturePhotoPlateModule(const OrlenFilterModule::String& id);
filtermodule::IFilterModule::Ptr createTextureFrameModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
