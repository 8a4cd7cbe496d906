/*
 * Checks the texture sampler modules, whose own parameter widget and generic panel are built by
 * separate calls. For each table row the test creates the module, counts the entries of its own
 * widget and looks for the texture button in the last one, then builds the generic panel and
 * compares the parameters before and after a random variation.
 */
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/FrameLayout.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/texture_sampler_module.h"

namespace film_module_test {

namespace {

TEST_F(FilmModuleTest, SamplerWidgetsListTheirRowsAboveTheTextureButton) {
    const struct {
        const char* id;
        Creator create;
        size_t rows;
    } cases[] = {
        {"TextureSamplerBlendBorder", lumo::sorrel::createTextureSamplerBlendBorderModule, 3},
        {"TextureSamplerIgnoreRatio", lumo::sorrel::createTextureSamplerIgnoreRatioModule, 2},
        {"TextureSamplerMultiscale", lumo::sorrel::createTextureSamplerMultiscaleModule, 9},
        {"TextureSamplerRepeat_1024", lumo::sorrel::createTextureSamplerRepeatModule, 6},
        {"TextureSamplerScaleToCover", lumo::sorrel::createTextureSamplerScaleToCoverModule, 5},
    };
    for (const auto& c : cases) {
        const Ptr created = c.create(L(c.id));
        auto& module = static_cast<OrlenFilterModule&>(*created);
        std::unique_ptr<lumo::gui::Widget> widget(module.createParameterWidget());
        auto* layout = dynamic_cast<lumo::gui::FrameLayout*>(widget.get());
        // Stops the test here because the lines below use `layout`; a widget of another type would
        // leave it null.
        ASSERT_NE(layout, nullptr) << c.id;
        // The rows, then the frame of the "Open texture" button.
        ASSERT_EQ(layout->entries().size(), c.rows + 1) << c.id;
        // Relies on the button's frame being the last entry. For "TextureSamplerBlendBorder" with
        // 3 rows the layout has 4 entries, and the one at index 3 is searched.
        const auto buttons = descendants<lumo::gui::Button>(layout->entries().back().widget);
        ASSERT_EQ(buttons.size(), 1u) << c.id;
        EXPECT_EQ(str(buttons[0]->caption()), "Open texture");

        OrlenFilterModule::UserInterface ui = module.createUserInterface();
        // Owns the raw panel pointer, so the panel is deleted at the end of the round, before the
        // module.
        std::unique_ptr<lumo::gui::Widget> generic(ui.panel);
        EXPECT_NE(generic, nullptr) << c.id;
        EXPECT_TRUE(ui.controls.empty()) << c.id;

        std::vector<std::string> before;
        for (auto* p : module.model()->parameterList()) {
            before.push_back(str(p->value()->toString()));
        }
        // Samplers take no part in random variation: even with textures allowed, the values must
        // match one by one, in list order.
        module.randomize(true, 0.2f);
        std::vector<std::string> after;
        for (auto* p : module.model()->parameterList()) {
            after.push_back(str(p->value()->toString()));
        }
        EXPECT_EQ(after, before) << c.id;
    }
}

}  // namespace

}  // namespace film_module_test
