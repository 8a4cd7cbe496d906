#pragma once

#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

class TextureSamplerModel;

// What one developer texture sampler shows: its model and its rows, top to bottom.
struct TextureSamplerKind {
    struct Row {
        bool combo;
        const char* parameter;
    };

    TextureSamplerModel* (*createModel)();
    const Row* rows;
    size_t rowCount;
};

// The developer modules of the framework's texture samplers: their parameter widget holds mode
// combo boxes and sliders of the sampler's settings above the "Open texture" button of its
// texture file; their editing panel is the generic parameter list. No on-image control, no
// variation.
class TextureSamplerModule : public OrlenFilterModule {
public:
    explicit TextureSamplerModule(const TextureSamplerKind& kind) : _kind(kind) {}

    void initialize(const String& id) override;
    gui::Widget* createParameterWidget() override;
    UserInterface createUserInterface() override;

private:
    const TextureSamplerKind& _kind;
};

class TextureSamplerBlendBorderModule : public TextureSamplerModule {
public:
    TextureSamplerBlendBorderModule();
};

class TextureSamplerIgnoreRatioModule : public TextureSamplerModule {
public:
    TextureSamplerIgnoreRatioModule();
};

class TextureSamplerMultiscaleModule : public TextureSamplerModule {
public:
    TextureSamplerMultiscaleModule();
};

class TextureSamplerRepeatModule : public TextureSamplerModule {
public:
    TextureSamplerRepeatModule();
};

class TextureSamplerScaleToCoverModule : public TextureSamplerModule {
public:
    TextureSamplerScaleToCoverModule();
};

filtermodule::IFilterModule::Ptr createTextureSamplerBlendBorderModule(
    const OrlenFilterModule::String& id);
filtermodule::IFilterModule::Ptr createTextureSamplerIgnoreRatioModule(
    const OrlenFilterModule::String& id);
filtermodule::IFilterModule::Ptr createTextureSamplerMultiscaleModule(
    const OrlenFilterModule::String& id);
filtermodule::IFilterModule::Ptr createTextureSamplerRepeatModule(
    const OrlenFilterModule::String& id);
filtermodule::IFilterModule::Ptr createTextureSamplerScaleToCoverModule(
    const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
