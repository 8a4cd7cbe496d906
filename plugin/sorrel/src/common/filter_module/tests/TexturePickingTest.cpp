/*
 * Tests picking a picture for the double exposure module from the file dialog to the undo history.
 * PickingController stands in for the plugin's controller: its factory hands out dialogs that
 * answer from a script, it supplies the texture map, and it records error texts. A test sets the
 * scripted answer, triggers the module or its image button, and then checks the stored file name,
 * the number of dialogs run, the history and the panels. The answer has to be set before the
 * trigger, since each dialog copies it when it is created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "filtermodule/gui/ParameterSlider.h"
#include "gui/mac/FileOpenDialog.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/base/OverlayManagerImplementation.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"
#include "plugin/common/filtering/TextureMapHolder.h"
#include "plugin/sorrel/src/common/filter_module/double_exposure_module.h"
#include "plugin/sorrel/src/common/filter_module/image_button.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace film_module_test {

namespace fs = std::filesystem;
using lumo::sorrel::DoubleExposureModule;
using lumo::sorrel::ImageButton;

namespace {

// A file dialog that answers with the paths the test chose, or cancels without any.
class ScriptedDialog : public lumo::gui::FileDialog {
public:
    // `runs` belongs to the factory, which must outlive the dialog. The count sits there because
    // each request makes a new dialog, and a counter inside the dialog would be lost with it.
    ScriptedDialog(std::vector<String> chosen, int* runs)
        : _chosen(std::move(chosen)), _runs(runs) {}
    int runOpenModal() override {
        ++*_runs;
        paths = _chosen;
        // An empty script plays a user who cancels and returns 2; with at least one path the
        // dialog returns 1. The run is counted in both cases, so a test can tell a cancelled
        // dialog from one that never opened.
        return _chosen.empty() ? 2 : 1;
    }

private:
    std::vector<String> _chosen;
    int* _runs;
};

class ScriptedFactory : public lumo::plugin_common::BaseFactory {
public:
    // Creates a new dialog for each call and keeps no pointer to it. A change to `chosen`
    // therefore affects only dialogs requested afterwards.
    lumo::gui::FileDialog* createFileOpenDialog(lumo::gui::Window*) override {
        return new ScriptedDialog(chosen, &runs);
    }
    std::vector<String> chosen;
    int runs = 0;
};

// The controller with a file dialog, an overlay manager and the texture map whose user folder
// lies in a scratch folder.
class PickingController : public overlay_test_kit::ControllerWithFactory,
                          public lumo::plugin_common::TextureMapHolder {
public:
    // Points to a member, so the factory is valid only as long as this controller.
    lumo::plugin_common::BaseFactory* factory() override { return &files; }
    lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> textureMap() override {
        return map;
    }
    // Keeps the text in a list, so a test can count how often the user was told of a failure.
    void showError(const String& text) override { errors.push_back(str(text)); }

    ScriptedFactory files;
    lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> map;
    std::vector<std::string> errors;
};

}  // namespace

// Runs the film module fixture with a PickingController in place of its usual controller. The
// scratch folder separates the picked files from the user folder, so that a test can delete the
// former and see whether the stored copy remains.
class TexturePickingTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        scratch = fs::temp_directory_path() /
                  ("texture-picking-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder name depends on the test's name alone, so files of an earlier run would
        // otherwise be found here and could change the name a copy gets.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "picked");
        fs::create_directories(scratch / "resources");
        picking = lumo::util::SharedPtr<PickingController>(new PickingController);
        picking->commandManager.set(undoHistory);
        picking->overlayManager =
            lumo::plugin_common::OverlayManagerImplementation::create(*picking);
        // The "user" folder is only named here and not created in the setup; the first stored
        // picture ends up in "textures" below it.
        picking->map = lumo::plugin_common::createCustomIODynamicTextureMap(
            String((scratch / "user").string().c_str()),
            String((scratch / "resources").string().c_str()));
        // The holder is installed as a plain pointer, so `picking` must stay alive until
        // TearDown() installs null.
        lumo::plugin_common::TextureMapHolder::install(picking.get());
        replaceController(picking);
    }
    void TearDown() override {
        // Uninstalled before `picking` is released, so that the installed pointer never refers to
        // a controller that is gone.
        lumo::plugin_common::TextureMapHolder::install(nullptr);
        picking = {};
        fs::remove_all(scratch);
        FilmModuleTest::TearDown();
    }
    // Writes a small picture of one shade and returns its path. The "picked" folder must exist,
    // which matters in a test that has removed it.
    String picture(const char* name) {
        orvane::imagefile::ImageFile image;
        image.type = orvane::imagefile::FileType::Jpeg;
        image.width = 8;
        image.height = 6;
        image.samples.assign(image.rowBytes() * image.height, 90);
        const fs::path path = scratch / "picked" / name;
        orvane::imagefile::writeImageFile(image, path.string());
        return String(path.string().c_str());
    }
    // An empty result means that no picture is set.
    std::string fileName(OrlenFilterModule& module) {
        return str(module.model()->getValue<String>(L("TextureFileName"))->get());
    }
    // The description holds the module's title, a tab and the action. At least one command must be
    // recorded, since an empty history has no last index.
    std::string lastStep() {
        return str(history().commandAt(history().numCommands() - 1)->description());
    }

    fs::path scratch;
    lumo::util::SharedPtr<PickingController> picking;
};

TEST_F(TexturePickingTest, OpenTextureStoresACopyInTheUserFolderAsOneStep) {
    const Ptr created = lumo::sorrel::createDoubleExposureModule(L("DoubleExposure"));
    auto& module = static_cast<OrlenFilterModule&>(*created);
    recordUndo(module);
    // Taken after recording was set up, so the later comparisons count only the steps made by
    // picking.
    const size_t before = history().numCommands();

    // A cancelled dialog runs once but must leave no step behind.
    picking->files.chosen = {};
    module.openTextureFile(&module, L("TextureFileName"));
    EXPECT_EQ(picking->files.runs, 1);
    EXPECT_EQ(history().numCommands(), before);

    picking->files.chosen = {picture("grain.jpg")};
    module.openTextureFile(&module, L("TextureFileName"));
    const fs::path stored = fileName(module);
    EXPECT_EQ(stored, scratch / "user" / "textures" / "grain.jpg");
    EXPECT_TRUE(fs::exists(stored));
    EXPECT_EQ(history().numCommands(), before + 1);
    EXPECT_EQ(lastStep(), "DOUBLE EXPOSURE\tOpen texture");
    // The copy outlives the picked file.
    fs::remove_all(scratch / "picked");
    EXPECT_TRUE(fs::exists(stored));

    // A file that is no picture is refused, told, and changes nothing.
    fs::create_directories(scratch / "picked");
    std::ofstream(scratch / "picked" / "notes.jpg") << "no pixels";
    picking->files.chosen = {String((scratch / "picked" / "notes.jpg").string().c_str())};
    module.openTextureFile(&module, L("TextureFileName"));
    EXPECT_EQ(fileName(module), stored.string());
    // The picture accepted earlier reported nothing, so a total of one error belongs to this
    // refusal.
    EXPECT_EQ(picking->errors.size(), 1u);
    EXPECT_EQ(history().numCommands(), before + 1);
}

TEST_F(TexturePickingTest, TheSecondExposureButtonAddsAndRemovesThePictureAndEveryPanelFollows) {
    const Ptr created = lumo::sorrel::createDoubleExposureModule(L("DoubleExposure"));
    auto& module = static_cast<DoubleExposureModule&>(*created);
    recordUndo(module);
    // Two panels of one module: a change made through either must reach both, while the on-image
    // controls are shared and compare equal.
    OrlenFilterModule::UserInterface first = module.createUserInterface();
    OrlenFilterModule::UserInterface second = module.createUserInterface();
    // The panels come as raw pointers and are owned here. Being declared after `created`, they are
    // destroyed before the module they show.
    std::unique_ptr<lumo::gui::Widget> a(first.panel);
    std::unique_ptr<lumo::gui::Widget> b(second.panel);
    root()->addChild(a.get());
    root()->addChild(b.get());
    EXPECT_EQ(first.controls.size(), 3u);
    EXPECT_EQ(first.controls, second.controls);
    ImageButton* buttonA = descendants<ImageButton>(a.get()).front();
    ImageButton* buttonB = descendants<ImageButton>(b.get()).front();
    EXPECT_EQ(buttonA->minimumSize(), lumo::gui::Widget::Vec(50, 50));
    // Looks only at the first panel and lists labels in the order of the widgets, so the
    // comparisons check the order of the sliders as well as their visibility.
    auto visibleSliders = [&] {
        std::vector<std::string> labels;
        for (auto* s : descendants<lumo::filtermodule::detail::LabeledSlider>(a.get())) {
            if (s->visible()) {
                labels.push_back(str(s->parameter()->label()));
            }
        }
        return labels;
    };
    const std::vector<std::string> all{"Exposure", "Exposure Balance", "Zoom Strength",
                                       "Rotate Strength"};
    EXPECT_EQ(visibleSliders(), all);
    // Without a picture the blur list is in front: three controls.
    const auto frontSize = [&] { return picking->overlayManager->frontOverlayListId(); };
    const auto blurList = frontSize();
    EXPECT_NE(blurList, 0u);

    picking->files.chosen = {picture("window.jpg")};
    // Emits the button's signal directly, so no mouse position or window is needed.
    buttonA->OnClick.emit(0);
    EXPECT_EQ(picking->files.runs, 1);
    EXPECT_EQ(lastStep(), "DOUBLE EXPOSURE\tAdd Second Exposure");
    EXPECT_TRUE(buttonA->showsRemoveIcon());
    EXPECT_TRUE(buttonB->showsRemoveIcon());
    // With a picture set, the zoom and rotate sliders leave the panel and the two exposure sliders
    // stay.
    EXPECT_EQ(visibleSliders(), (std::vector<std::string>{"Exposure", "Exposure Balance"}));
    EXPECT_NE(frontSize(), blurList);
    EXPECT_TRUE(fs::path(fileName(module)).parent_path() == scratch / "user" / "textures");

    // With a picture set a click removes it at once, without a dialog.
    buttonB->OnClick.emit(0);
    EXPECT_EQ(picking->files.runs, 1);
    EXPECT_EQ(fileName(module), "");
    EXPECT_EQ(lastStep(), "DOUBLE EXPOSURE\tRemove Second Exposure");
    EXPECT_FALSE(buttonA->showsRemoveIcon());
    EXPECT_EQ(visibleSliders(), all);
    EXPECT_EQ(frontSize(), blurList);

    // Undoing the removal restores the file name in the model, and the button has to follow
    // without a click.
    history().undo();
    EXPECT_NE(fileName(module), "");
    EXPECT_TRUE(buttonA->showsRemoveIcon());
    const std::string kept = fileName(module);
    // Even a variation that may change textures, as true allows elsewhere, must leave the user's
    // own picture alone.
    module.randomize(true, 0.2f);
    EXPECT_EQ(fileName(module), kept);
}

}  // namespace film_module_test
