#pragma once

#include <cstdint>
#include <vector>

#include "filtering/LevelsAndCurvesData.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/sorrel/src/common/filter_module/curve_channels.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"
#include "plugin/sorrel/src/common/gui/texture_select_view.h"

namespace lumo::sorrel {

// "Film Type": the grid of the 57 film types in their five groups above the fade, strength
// and grain sliders; with the developer options, a levels-and-curves editor over the model's
// five curve parameters in place of the grid. Variation moves the sliders and may pick another
// film type of the current one's group.
class NewFilmTypeModule : public OrlenFilterModule {
public:
    struct PresetGroup {
        String caption;
        uint64_t count;
    };

    ~NewFilmTypeModule() override;

    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void randomize(bool changeFilmType, float amount) override;

    gui::Widget* createStandardPanel();
    gui::Widget* createDeveloperPanel();

    const std::vector<PresetGroup>& presetGroups() const { return preset_groups_; }
    // The curve sets of the editor by channel ("RGB", "Luminosity", "Red", "Green", "Blue");
    // empty until the first developer panel.
    CurveSet curveSet(int channel) const;
    size_t bindingCount() const { return _connections.size(); }

private:
    void addSliders(gui::FrameLayout* panel);

    std::vector<PresetGroup> preset_groups_;
    CurveSet _rgb;
    CurveSet _red;
    CurveSet _green;
    CurveSet _blue;
    CurveSet _smartBrightness;
    std::vector<plugin_common::ScopedConnection> _connections;
};

// The grid's icon names in list order, and the film types it shows as row captions, three
// presets each.
std::vector<OrlenFilterModule::String> filmTypeSelectorIcons();
std::vector<TextureSelectView::RowLabel> filmTypeSelectorTypes();

filtermodule::IFilterModule::Ptr createNewFilmTypeModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
