/*
 * Builds the texture sampler modules from tables: one class does the work, and a
 * `TextureSamplerKind` tells it which model to create and which rows to show. Each small subclass
 * only hands its own kind to the shared constructor, and the factory functions return modules that
 * are already initialised. `initialize` must run before `createParameterWidget`, because the rows
 * are looked up by name in the model it sets. The kinds and row arrays live as long as the
 * program, since modules and kinds keep only references and pointers to them.
 */
#include "plugin/sorrel/src/common/filter_module/texture_sampler_module.h"

#include "filtermodule/gui/ParameterSlider.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerModels.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using Row = TextureSamplerKind::Row;

// Combo boxes keep their width, centred; sliders take the whole width.
constexpr int kCentredHorizontally = 3;

// Gives each model class a plain function returning the common base, so that a kind can hold it as
// a function pointer.
template <class Model>
TextureSamplerModel* create() {
    return new Model;
}

// The strings are lookup keys for `findParameter`, so the trailing underscore of the combo box
// names belongs to them. The order of a table is the order in which the widgets are added.
const Row kBlendBorderRows[] = {{true, "blendMode_"}, {false, "strength"}, {false, "blendWidth"}};
const Row kIgnoreRatioRows[] = {{true, "blendMode_"}, {false, "strength"}};
const Row kMultiscaleRows[] = {{true, "blendMode_"},   {false, "strength"},   {true, "scaleMode_"},
                               {false, "scaleFactor"}, {true, "borderMode_"}, {false, "angle"},
                               {true, "posMode_"},     {false, "posX"},       {false, "posY"}};
const Row kRepeatRows[] = {{true, "blendMode_"}, {false, "strength"}, {false, "scaleFactor"},
                           {false, "angle"},     {false, "posX"},     {false, "posY"}};
const Row kScaleToCoverRows[] = {{true, "blendMode_"},
                                 {false, "strength"},
                                 {false, "scaleFactor"},
                                 {false, "posX"},
                                 {false, "posY"}};

// The row count comes from the array's type, so it follows the table when rows are added or
// removed: `kMultiscaleRows` gives 9, `kIgnoreRatioRows` 2.
template <size_t N>
constexpr TextureSamplerKind kind(TextureSamplerModel* (*createModel)(), const Row (&rows)[N]) {
    return {createModel, rows, N};
}

const TextureSamplerKind kBlendBorder =
    kind(create<TextureSamplerBlendBorderModel>, kBlendBorderRows);
const TextureSamplerKind kIgnoreRatio =
    kind(create<TextureSamplerIgnoreRatioModel>, kIgnoreRatioRows);
const TextureSamplerKind kMultiscale = kind(create<TextureSamplerMultiscaleModel>, kMultiscaleRows);
const TextureSamplerKind kRepeat = kind(create<TextureSamplerRepeatModel>, kRepeatRows);
const TextureSamplerKind kScaleToCover =
    kind(create<TextureSamplerScaleToCoverModel>, kScaleToCoverRows);

template <class Module>
filtermodule::IFilterModule::Ptr createModule(const String& id) {
    // The shared pointer takes the module before `initialize` runs, so it is freed if that throws.
    util::SharedPtr<Module> module(new Module);
    module->initialize(id);
    return module;
}

}  // namespace

TextureSamplerBlendBorderModule::TextureSamplerBlendBorderModule()
    : TextureSamplerModule(kBlendBorder) {}
TextureSamplerIgnoreRatioModule::TextureSamplerIgnoreRatioModule()
    : TextureSamplerModule(kIgnoreRatio) {}
TextureSamplerMultiscaleModule::TextureSamplerMultiscaleModule()
    : TextureSamplerModule(kMultiscale) {}
TextureSamplerRepeatModule::TextureSamplerRepeatModule() : TextureSamplerModule(kRepeat) {}
TextureSamplerScaleToCoverModule::TextureSamplerScaleToCoverModule()
    : TextureSamplerModule(kScaleToCover) {}

filtermodule::IFilterModule::Ptr createTextureSamplerBlendBorderModule(const String& id) {
    return createModule<TextureSamplerBlendBorderModule>(id);
}
filtermodule::IFilterModule::Ptr createTextureSamplerIgnoreRatioModule(const String& id) {
    return createModule<TextureSamplerIgnoreRatioModule>(id);
}
filtermodule::IFilterModule::Ptr createTextureSamplerMultiscaleModule(const String& id) {
    return createModule<TextureSamplerMultiscaleModule>(id);
}
filtermodule::IFilterModule::Ptr createTextureSamplerRepeatModule(const String& id) {
    return createModule<TextureSamplerRepeatModule>(id);
}
filtermodule::IFilterModule::Ptr createTextureSamplerScaleToCoverModule(const String& id) {
    return createModule<TextureSamplerScaleToCoverModule>(id);
}

void TextureSamplerModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    // The model is made anew for each module, so two modules of one kind share the table but not
    // the model.
    setModel(util::SharedPtr<filtermodule::FilterModel>(_kind.createModel()));
}

gui::Widget* TextureSamplerModule::createParameterWidget() {
    auto* layout = new gui::FrameLayout(false, true);
    layout->setAutoResize(true);
    for (size_t r = 0; r < _kind.rowCount; ++r) {
        const Row& row = _kind.rows[r];
        filtermodule::ParameterBase* p =
            model()->findParameter(String(row.parameter, text::MrmStatic));
        gui::Widget* w =
            row.combo ? filtermodule::createComboBox(p) : filtermodule::createSlider(p);
        // A missing widget costs only its own row; the rest of the panel is still built.
        if (!w) {
            LUMO_LOGF(WARNING, "Texture sampler: no widget for parameter %*") % row.parameter;
            continue;
        }
        layout->addOwnedWidget(w, gui::FrameLayout::Top, 0, 0, 0, 0,
                               row.combo ? kCentredHorizontally : 0);
    }
    addTextureFileButton(layout, this, String("TextureFileName", text::MrmStatic));
    return layout;
}

OrlenFilterModule::UserInterface TextureSamplerModule::createUserInterface() {
    // The qualified call goes past the override above, so this panel is made by the base class and
    // not from the rows.
    return {PluginFilterModule::createParameterWidget(), {}};
}

}  // namespace lumo::sorrel
