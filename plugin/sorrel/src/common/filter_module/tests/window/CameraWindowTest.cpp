#include <map>
#include <string>
#include <vector>

#include "filtermodule/gui/ParameterSliderBase.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "plugin/common/gui/ControlPointListWidget.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/sorrel/src/common/filter_module/filter_list_browser.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module/multilens_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/window/FilmWindowFixture.h"
#include "plugin/sorrel/src/common/filter_module/texture_effect_module.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"
#include "plugin/sorrel/src/common/filtering/FilmTypePresets.h"
#include "plugin/sorrel/src/common/filtering/MultilensModel.h"
#include "plugin/sorrel/src/common/gui/texture_select_view.h"

namespace film_window_test {

namespace {

using lumo::sorrel::TextureButtonListItem;
using lumo::sorrel::TextureButtonListView;
using lumo::sorrel::TextureSelectView;

// The int parameters of `model` by name, with their values.
std::map<std::string, int> intValues(fm::FilterModel& model) {
    std::map<std::string, int> values;
    for (fm::ParameterBase* p : model.parameterList()) {
        if (auto* i = dynamic_cast<fm::Parameter<int>*>(p)) {
            values[i->name().c_str()] = i->value()->get();
        }
    }
    return values;
}

// The grid entries of `grid` in list order.
std::vector<TextureButtonListItem*> entriesOf(const TextureButtonListView& grid) {
    std::vector<TextureButtonListItem*> entries;
    for (size_t i = 0; i < grid.size(); ++i) {
        entries.push_back(dynamic_cast<TextureButtonListItem*>(grid.itemAt(int(i)).get()));
    }
    return entries;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.mins.x >= outer.mins.x && inner.mins.y >= outer.mins.y &&
           inner.maxs.x <= outer.maxs.x && inner.maxs.y <= outer.maxs.y;
}

}  // namespace

class CameraWindowTest : public FilmWindowTest {
protected:
    // The grid the user sees: the current group's, or the only one.
    TextureButtonListView* shownGrid(TextureSelectView& view) {
        for (const auto& grid : view.listViews()) {
            if (grid->visible() && grid->height() > 0 &&
                (!view.groupPages() || grid->parent() == view.groupPages()->currentWidget())) {
                return grid.get();
            }
        }
        return nullptr;
    }
    // The first entry of `grid` wholly inside the side panel that is not the selected one.
    TextureButtonListItem* clickableEntry(TextureButtonListView& grid) {
        const Rect panel = windowRect(*scene->sidePanel());
        for (TextureButtonListItem* e : entriesOf(grid)) {
            if (e && !e->isSelected() && inside(windowRect(*e->widget()), panel)) {
                return e;
            }
        }
        return nullptr;
    }
    // Clicks `entry` of the chooser of the shown module and expects the one int parameter that
    // changes to take `value`, and the preview to change.
    void clickChangesValueAndPreview(TextureButtonListItem& entry, int value,
                                     const char* shotName) {
        const std::map<std::string, int> before = intValues(*scene->film().model());
        const gui::testing::Screenshot previous = shot();
        click(middleOf(*entry.widget()));
        EXPECT_TRUE(pumpUntil([&] { return entry.isSelected(); }))
            << "the clicked entry is not the selected one";
        std::vector<std::string> changed;
        for (const auto& [name, v] : intValues(*scene->film().model())) {
            if (before.at(name) != v) {
                changed.push_back(name);
                EXPECT_EQ(v, value) << name;
            }
        }
        EXPECT_EQ(changed.size(), 1u) << "the click changed no choice, or more than one";
        waitForPreview();
        const gui::testing::Screenshot after = shot();
        keep(after, shotName);
        EXPECT_GT(changedPixels(previous, after, paneRect()), 500) << "the preview stayed";
    }
};

// "Film Type": the current group's grid shows a thumbnail on each entry, three to a row, the
// groups hold the 57 film types between them, and a click on another entry changes the film
// type and the preview.
TEST_F(CameraWindowTest, FilmTypeGridShowsItsThumbnailsThreeToARowAndAClickChangesTheFilmType) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show("NewFilmType"));
    auto* view = inSection<TextureSelectView>();
    ASSERT_TRUE(view);
    size_t total = 0;
    for (const auto& grid : view->listViews()) {
        total += grid->size();
    }
    EXPECT_EQ(total, 57u);
    TextureButtonListView* grid = shownGrid(*view);
    ASSERT_TRUE(grid);
    const std::vector<TextureButtonListItem*> entries = entriesOf(*grid);
    ASSERT_GE(entries.size(), 4u);
    settle(100);
    const gui::testing::Screenshot s = shot();
    keep(s, "film-type-grid");
    EXPECT_EQ(fallbackPixels(s), 0);
    const Rect panel = windowRect(*scene->sidePanel());
    std::vector<Rect> shown;
    for (TextureButtonListItem* e : entries) {
        ASSERT_TRUE(e);
        const Rect r = windowRect(*e->widget());
        if (inside(r, panel)) {
            shown.push_back(r);
            EXPECT_GT(coloursIn(s, r), 8u) << "an entry shows no thumbnail";
        }
    }
    ASSERT_GE(shown.size(), 4u) << "fewer than four entries are on screen";
    for (int i : {1, 2}) {
        EXPECT_NEAR(shown[size_t(i)].mins.y, shown[0].mins.y, 0.5) << "not one row";
        EXPECT_GT(shown[size_t(i)].mins.x, shown[size_t(i) - 1].maxs.x - 0.5);
    }
    EXPECT_NEAR(shown[3].mins.x, shown[0].mins.x, 0.5) << "the fourth does not start a row";
    EXPECT_GT(shown[3].mins.y, shown[0].maxs.y - 0.5);
    // The film names over the rows: each band above a row shows its caption's text.
    const std::vector<gui::Label*> captions = descendants<gui::Label>(grid);
    ASSERT_FALSE(captions.empty()) << "the rows have no captions";
    const Rect band = windowRect(*captions.front());
    EXPECT_GT(band.width(), 20.0) << "the first row's caption has no room";
    EXPECT_LE(band.maxs.y, shown[0].mins.y + 0.5) << "the caption is not above its row";
    EXPECT_GT(coloursIn(s, band), 2u) << "the first row's caption shows no text";

    TextureButtonListItem* target = clickableEntry(*grid);
    ASSERT_TRUE(target);
    size_t start = 0;
    for (const auto& g : view->listViews()) {
        if (g.get() == grid) {
            break;
        }
        start += g->size();
    }
    const size_t position = start + target->index();
    const int value = lumo::pluginfilter::filmTypeListOrder[position];
    clickChangesValueAndPreview(*target, value, "film-type-picked");
}

// The dust and light-leak choosers: a click on another texture takes it, and the preview shows
// it.
TEST_F(CameraWindowTest, DustAndLightLeakChoosersChangeTheTexture) {
    if (HasFatalFailure()) {
        return;
    }
    for (const char* id : {"OrlenTextureDirt", "OrlenTextureLightLeak"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(show(id));
        auto* module = dynamic_cast<lumo::sorrel::TextureEffectModule*>(&scene->film());
        ASSERT_TRUE(module);
        auto* view = inSection<TextureSelectView>();
        ASSERT_TRUE(view);
        TextureButtonListView* grid = shownGrid(*view);
        ASSERT_TRUE(grid);
        TextureButtonListItem* target = clickableEntry(*grid);
        ASSERT_TRUE(target);
        const int value = module->chooserValues().at(target->index());
        clickChangesValueAndPreview(*target, value, (std::string(id) + "-picked").c_str());
    }
}

// "Multi-Lens": each layout button clicked with the mouse sets the layout, the on-image
// control shows that layout's frames, and the preview follows.
TEST_F(CameraWindowTest, MultiLensLayoutButtonsChangeTheFrames) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show("Multilens"));
    auto* control = dynamic_cast<pc::MultilensSimpleOverlay*>(
        scene->film().onImageControl(String("multi_lens_control")));
    ASSERT_TRUE(control);
    auto* layouts = inSection<gui::MultiToggleButtonGroup>();
    ASSERT_TRUE(layouts);
    ASSERT_EQ(layouts->buttonCount(), 5u);
    const auto layout = [&] { return scene->film().model()->getValue<int>(String("type"))->get(); };
    for (int type : {4, 1, 3, 0}) {
        SCOPED_TRACE(type);
        const gui::testing::Screenshot previous = shot();
        click(middleOf(*layouts->button(size_t(type))));
        EXPECT_TRUE(pumpUntil([&] { return layout() == type; }));
        EXPECT_TRUE(layouts->isButtonChecked(size_t(type)));
        EXPECT_EQ(control->layoutType(), type);
        EXPECT_EQ(control->imageRects().size(), lumo::sorrel::multilensFrames(type).size());
        waitForPreview();
        const gui::testing::Screenshot after = shot();
        keep(after, "multilens-layout-" + std::to_string(type));
        EXPECT_GT(changedPixels(previous, after, paneRect()), 500) << "the image stayed";
    }
}

// "Multi-Lens", two by two: dragging the knob in one sub-image pans that sub-image alone, as
// one step of history, also right after the pointer comes onto the image; the other frames
// keep their positions and their pixels.
TEST_F(CameraWindowTest, ASubImageDragMovesOnlyItsFrame) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show("Multilens"));
    auto* control = dynamic_cast<pc::MultilensSimpleOverlay*>(
        scene->film().onImageControl(String("multi_lens_control")));
    ASSERT_TRUE(control);
    ASSERT_TRUE(control->container());
    auto* layouts = inSection<gui::MultiToggleButtonGroup>();
    ASSERT_TRUE(layouts);
    fm::FilterModel& model = *scene->film().model();
    constexpr int kGrid = 4;
    click(middleOf(*layouts->button(kGrid)));
    ASSERT_TRUE(pumpUntil([&] { return model.getValue<int>(String("type"))->get() == kGrid; }));
    ASSERT_EQ(control->imageRects().size(), 4u);
    // Enlarged, so that the sub-image has room to pan inside its frame.
    constexpr int kDragged = 1;
    model.setValue<float>(lumo::sorrel::multilensKey("scaleFactor", kDragged, kGrid), 2.0f);
    waitForPreview();

    const gui::GuiTransform toControl = control->container()->imageToControlTransform(control);
    const Vec origin = control->viewportPosition();
    std::vector<Rect> frames;
    for (const Rect& r : control->imageRects()) {
        frames.emplace_back(origin + toControl.map(r.mins), origin + toControl.map(r.maxs));
    }
    const auto positions = [&model] {
        std::vector<std::pair<float, float>> all;
        for (int j = 0; j < 4; ++j) {
            all.emplace_back(
                model.getValue<float>(lumo::sorrel::multilensKey("posX", j, kGrid))->get(),
                model.getValue<float>(lumo::sorrel::multilensKey("posY", j, kGrid))->get());
        }
        return all;
    };
    const auto before = positions();
    const size_t steps = controller->history->redoOffset();
    // The pointer comes from the side panel, where the image's controls hide, and the user
    // presses as soon as it is over the frame's middle, where the knob sits while the sub-image
    // is centred.
    hover(windowRect(*scene->sidePanel()).center());
    EXPECT_TRUE(pumpUntil([&] { return !control->isVisible(); })) << "the control stayed shown";
    const Vec from = frames[kDragged].center();
    const gui::testing::Screenshot previous = shot();
    ASSERT_TRUE(dragAndWait(from, from + Vec(-70, 50)));
    const auto after = positions();
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        if (j == kDragged) {
            EXPECT_NE(after[j], before[j]) << "the drag did not pan the sub-image";
        } else {
            EXPECT_EQ(after[j], before[j]) << "the drag panned another sub-image";
        }
    }
    EXPECT_EQ(controller->history->redoOffset(), steps + 1) << "the drag is not one step";
    waitForPreview();
    const gui::testing::Screenshot moved = shot();
    keep(moved, "multilens-sub-image-dragged");
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        // Inset, so that the shared borders and the frame's handles stay out of the count.
        const Rect inner(frames[j].mins + Vec(6, 6), frames[j].maxs - Vec(6, 6));
        if (j == kDragged) {
            EXPECT_GT(changedPixels(previous, moved, inner), 2000) << "its frame stayed";
        } else {
            EXPECT_EQ(changedPixels(previous, moved, inner), 0) << "another frame changed";
        }
    }
}

// "Motion Blur": "Add Blur Point" clicked, then a click on the image adds one blur vector, as
// one step of history, also on a control the user has not touched yet.
TEST_F(CameraWindowTest, AddBlurPointThenAClickAddsABlurVector) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(show("MultiDirectionalBlur"));
    fm::FilterModel& model = *scene->film().model();
    const auto vectorsOn = [&model] {
        int on = 0;
        for (int i = 1; i < 8; ++i) {
            on += model.getValue<int>(lumo::sorrel::multiDirectionalBlurKey("onoff", i))->get();
        }
        return on;
    };
    const int before = vectorsOn();
    const size_t steps = controller->history->redoOffset();
    auto* control = dynamic_cast<pc::OnImageControl*>(
        scene->film().onImageControl(String("multi_directional_blur_control")));
    ASSERT_TRUE(control);
    // Untouched, as when another control of the image was the last one used.
    control->setActive(false);
    auto* add = inSection<pc::DeactivateOnNextClickToggleButton>();
    ASSERT_TRUE(add);
    click(middleOf(*add));
    EXPECT_TRUE(pumpUntil([&] { return add->isChecked(); })) << "the button is not down";
    const gui::testing::Screenshot previous = shot();
    const auto first = [&model] {
        return std::make_pair(
            model.getValue<float>(lumo::sorrel::multiDirectionalBlurKey("centerX", 0))->get(),
            model.getValue<float>(lumo::sorrel::multiDirectionalBlurKey("centerY", 0))->get());
    };
    const auto firstBefore = first();
    click(paneRect().center() + Vec(-180, 120));  // away from the first vector
    EXPECT_TRUE(pumpUntil([&] { return vectorsOn() != before; }))
        << "the click added no blur vector";
    EXPECT_EQ(vectorsOn(), before + 1);
    EXPECT_EQ(first(), firstBefore) << "the click moved the first vector";
    EXPECT_TRUE(pumpUntil([&] { return !add->isChecked(); }))
        << "the button stayed down after the point was placed";
    EXPECT_EQ(controller->history->redoOffset(), steps + 1) << "adding is not one step";
    waitForPreview();
    const gui::testing::Screenshot after = shot();
    keep(after, "blur-point-added");
    EXPECT_GT(changedPixels(previous, after, paneRect()), 200) << "the image looks the same";
}

// Showing the selection of a control point of the camera's second module inks it: the image
// shows that point's mask, the modules after it are suspended and those before it are not;
// hiding the selection releases them.
TEST_F(CameraWindowTest, InkingInTheSecondModuleSuspendsTheLaterOnes) {
    if (HasFatalFailure()) {
        return;
    }
    scene->loadCamera({"OrlenLensVignette", "OrlenGlobalAdjustments", "OrlenLensDistortion",
                       "OrlenBokehEllipse"});
    ASSERT_TRUE(showLoaded());
    auto* points = dynamic_cast<lumo::guiext::ControlPointSet*>(scene->film(1)->model().get());
    ASSERT_TRUE(points);
    points->addControlPoint();
    const auto suspended = [&] {
        std::vector<float> s;
        for (size_t i = 0; i < 4; ++i) {
            s.push_back(scene->wrapper(i).onOffModel()->getFilter()->readLock()->parameterValues(
                String("DisableFilterDueToInking"))[0]);
        }
        return s;
    };
    EXPECT_EQ(suspended(), (std::vector<float>{0, 0, 0, 0}));

    // The second module's "Control Points", opened with the mouse.
    auto* twirler = [&]() -> lumo::sorrel::ConnectionHoldingToggleButton* {
        for (gui::Widget* section : scene->sections()) {
            const auto found = descendants<lumo::sorrel::ConnectionHoldingToggleButton>(section);
            if (!found.empty()) {
                return found.front();
            }
        }
        return nullptr;
    }();
    ASSERT_TRUE(twirler);
    click(middleOf(*twirler));
    using Row = pc::ControlPointListWidget::ControlPointListItem;
    Row* row = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        for (gui::Widget* section : scene->sections()) {
            const auto rows = descendants<Row>(section);
            row = rows.empty() ? nullptr : rows.front();
            if (row && row->visible() && row->height() > 0) {
                return true;
            }
        }
        return false;
    })) << "the list does not show the point";
    settle(200);
    // The selection box is the row's right-hand one.
    gui::Checkbox* selection = nullptr;
    for (gui::Checkbox* box : descendants<gui::Checkbox>(row)) {
        if (!selection || box->viewportPosition().x > selection->viewportPosition().x) {
            selection = box;
        }
    }
    ASSERT_TRUE(selection);
    ASSERT_TRUE(scrollIntoPanel(*row)) << "the wheel does not bring the point's row on screen";
    settle(200);
    waitForPreview();
    const gui::testing::Screenshot before = shot();
    click(middleOf(*selection));
    EXPECT_TRUE(pumpUntil([&] { return selection->isChecked(); })) << "the click showed nothing";
    EXPECT_EQ(suspended(), (std::vector<float>{0, 0, 1, 1}));
    waitForPreview();
    const gui::testing::Screenshot inked = shot();
    keep(inked, "camera-inking-second");
    EXPECT_GT(changedPixels(before, inked, paneRect()), 500) << "the image shows no mask";

    click(middleOf(*selection));
    EXPECT_TRUE(pumpUntil([&] { return !selection->isChecked(); })) << "the click hid nothing";
    EXPECT_EQ(suspended(), (std::vector<float>{0, 0, 0, 0}));
}

// The camera kit beside the image: each check box clicked with the mouse adds its filter to
// the camera at its catalogue place, or takes it out, and the preview follows.
TEST_F(CameraWindowTest, CameraKitCheckBoxesAddAndRemoveFiltersInCatalogueOrder) {
    if (HasFatalFailure()) {
        return;
    }
    scene->loadCamera({"OrlenGlobalAdjustments", "OrlenLensVignette"});
    lumo::sorrel::FilterListBrowser kit;
    gui::Widget* root = window->viewport().rootWidget();
    kit.setAutoResize(false);
    kit.setMinimumSize(Vec(230, 600));
    kit.setMaximumSize(Vec(230, 600));
    root->addChild(&kit);
    kit.setGeometry(20, 40, 230, 600);
    struct Removal {
        gui::Widget* root;
        gui::Widget* kit;
        ~Removal() { root->removeChild(kit); }
    } removal{root, &kit};
    ASSERT_TRUE(showLoaded());
    const auto ids = [&] {
        std::vector<std::string> out;
        for (const fm::IFilterModule::Ptr& m : controller->filterModuleList.get()) {
            out.push_back(m->name().identifier.c_str());
        }
        return out;
    };
    const auto box = [&](const char* id) -> gui::Checkbox* {
        for (const auto& row : kit.rows()) {
            if (std::string(row->id().c_str()) == id) {
                return &row->checkbox();
            }
        }
        return nullptr;
    };
    settle(100);
    keep(shot(), "camera-kit");
    EXPECT_EQ(fallbackPixels(shot()), 0) << "the skin lacks a part the camera kit draws";
    const struct {
        const char* id;
        std::vector<std::string> camera;
    } steps[] = {
        {"OrlenBokehEllipse", {"OrlenGlobalAdjustments", "OrlenBokehEllipse", "OrlenLensVignette"}},
        {"NewFilmType",
         {"OrlenGlobalAdjustments", "OrlenBokehEllipse", "OrlenLensVignette", "NewFilmType"}},
        {"OrlenLensVignette", {"OrlenGlobalAdjustments", "OrlenBokehEllipse", "NewFilmType"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        gui::Checkbox* checkbox = box(step.id);
        ASSERT_TRUE(checkbox);
        const bool wasChecked = checkbox->isChecked();
        const std::vector<std::string> previousIds = ids();
        const gui::testing::Screenshot previous = shot();
        click(middleOf(*checkbox));
        EXPECT_TRUE(pumpUntil([&] { return ids() != previousIds; })) << "the click changed nothing";
        EXPECT_EQ(ids(), step.camera);
        EXPECT_NE(checkbox->isChecked(), wasChecked);
        waitForPreview();
        const gui::testing::Screenshot after = shot();
        keep(after, std::string("camera-kit-") + step.id);
        EXPECT_GT(changedPixels(previous, after, paneRect()), 200) << "the preview stayed";
    }
}

// The test product's camera: all twenty modules of the registry in the filter list, each film
// module's section in the side panel, drawn with the product's skin alone.
TEST_F(CameraWindowTest, TheCameraOfTwentyModulesShowsEverySection) {
    if (HasFatalFailure()) {
        return;
    }
    scene->loadTwentyModules();
    ASSERT_TRUE(showLoaded());
    ASSERT_EQ(controller->filterModuleList.get().size(), 20u);
    size_t films = 0;
    for (size_t i = 0; i < 20; ++i) {
        films += scene->film(i) ? 1 : 0;
    }
    EXPECT_EQ(films, 19u);
    // The unprocessed image's section is empty.
    const std::vector<gui::Widget*> sections = scene->sections();
    EXPECT_EQ(sections.size(), 20u);
    size_t shown = 0;
    for (gui::Widget* section : sections) {
        shown += section->height() > 20.0 ? 1 : 0;
    }
    EXPECT_EQ(shown, films);
    // The generic panels, the texture samplers' at the top: every slider with its caption and
    // its value text within the panel's width.
    const Rect panel = windowRect(*scene->sidePanel());
    for (gui::Widget* section : sections) {
        for (auto* slider : descendants<lumo::filtermodule::LabeledSlider>(section)) {
            EXPECT_FALSE(std::string(slider->caption().c_str()).empty())
                << "a slider has no caption";
            const Rect value = windowRect(slider->valueLabel());
            EXPECT_LE(value.maxs.x, panel.maxs.x + 0.5)
                << slider->caption().c_str() << ": the value text runs past the panel";
        }
    }
    const gui::testing::Screenshot s = shot();
    keep(s, "camera-of-twenty");
    EXPECT_EQ(fallbackPixels(s), 0) << "the skin lacks a part a section draws";
}

// A camera of twenty modules stored as XML text and restored from it renders the very preview
// it rendered before storing.
TEST_F(CameraWindowTest, AStoredAndRestoredCameraRendersTheSamePreview) {
    if (HasFatalFailure()) {
        return;
    }
    scene->loadTwentyModules();
    ASSERT_TRUE(showLoaded());
    // Settings away from the defaults, so that the stored values matter.
    for (size_t i = 0; i < 20; ++i) {
        if (lumo::sorrel::OrlenFilterModule* film = scene->film(i)) {
            film->randomize(true, 0.5f);
        }
    }
    waitForPreview();
    const gui::testing::Screenshot before = shot();
    keep(before, "camera-before-storing");
    ASSERT_GT(coloursIn(before, paneRect()), 8u) << "the camera renders no picture to compare";

    const auto serializer = OrlenFilterModuleSerializer::create();
    const std::string text =
        serializer->serializeModuleList(controller->filterModuleList.get(), true)
            ->serialize()
            .c_str();
    pc::FilterModuleXMLConfiguration config;
    config.deserialize(lumo::text::FastString<char>(text.c_str()));
    const std::vector<fm::IFilterModule::Ptr> restored =
        serializer->deserializeModules(config, true, -1);
    ASSERT_EQ(restored.size(), 20u);
    scene->showCamera(restored);
    waitForPreview();
    const gui::testing::Screenshot after = shot();
    keep(after, "camera-restored");
    EXPECT_EQ(changedPixels(before, after, paneRect()), 0)
        << "the restored camera renders otherwise";
}

}  // namespace film_window_test
