/*
 * Loads a small raw texture through a texture map and checks on which thread the file is read and
 * whether a progress dialog appears. The fixture writes the texture to a temporary bundle folder
 * and installs the loader that can hand full loads to the registered GuiBlockingPerformer. A hook
 * in the map notes the thread of each read. The tests cover a load on the GUI thread with a
 * performer, the same without one, and a load started from another thread.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "filtermodule/tests/TextureMapSupport.h"
#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "guiext/widgets/TextureLoading.h"
#include "guiext/widgets/tests/FakeProgressDialog.h"

namespace texture_loading_test {

using namespace widgets_testing;
using lumo::filtermodule::texturemapsupport::RawTextureMap;
using lumo::filtermodule::texturemapsupport::writeRaw;
using lumo::guiext::GuiBlockingPerformer;
using progress_testing::FakeDialog;

class TextureLoadingTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        lumo::eos::mainThreadCaller();
        // The map gets a user folder and a bundle folder. The texture is written to the bundle
        // alone, so the user folder stays empty.
        std::filesystem::create_directories(temp.file("bundle/textures"));
        std::filesystem::create_directories(temp.file("user/textures"));
        lumo::filtering::scalingtest::Flat<lumo::imaging::PfRGB8> flat(8, 6);
        writeRaw(temp.file("bundle/textures/paper.raw"), flat);
        map = std::make_unique<RawTextureMap>(String(temp.file("user").c_str()),
                                              String(temp.file("bundle").c_str()));
        // The list has no lock. Each test makes one load and looks at the list after that load has
        // returned or its thread was joined.
        map->onRead = [this] { readers.push_back(std::this_thread::get_id()); };
        pool.reset(new lumo::thread::ClientThreadPool(1, lumo::thread::ThreadPriorityNormal));
        lumo::guiext::installTextureLoadPerformer();
    }
    void TearDown() override {
        // The order matters: first no new load can reach the performer, then the performer is
        // released, then jobs still posted are run so that none is left for the next test, and
        // last the pool goes, to which the performer holds a raw pointer.
        lumo::guiext::removeTextureLoadPerformer();
        GuiBlockingPerformer::setInstance(GuiBlockingPerformer::Ptr());
        lumo::eos::mainThreadCaller()->processJobs();
        pool.reset();
        WidgetsTest::TearDown();
    }
    // Kept out of SetUp so that a test can also run with no performer registered.
    void registerPerformer() {
        GuiBlockingPerformer::setInstance(GuiBlockingPerformer::create(
            nullptr, pool.get(),
            GuiBlockingPerformer::DialogFactory(
                [this](lumo::gui::Window*) -> lumo::guiext::IProgressDialog* {
                    return new FakeDialog(log);
                })));
    }

    TempFolder temp;
    std::unique_ptr<RawTextureMap> map;
    std::unique_ptr<lumo::thread::ClientThreadPool> pool;
    std::vector<std::thread::id> readers;
    std::vector<std::string> log;
};

TEST_F(TextureLoadingTest, FullLoadsOnTheGuiThreadRunOnThePerformersWorker) {
    registerPerformer();
    bool ok = false;
    EXPECT_TRUE(map->getTexture(String("paper.raw"), 1, false, false, ok));
    EXPECT_TRUE(ok);
    ASSERT_EQ(readers.size(), 1u);
    // The read took place on another thread although getTexture was called, and returned its
    // result, on this one.
    EXPECT_NE(readers[0], std::this_thread::get_id());
    EXPECT_NE(std::find(log.begin(), log.end(), "title Loading Texture"), log.end());
}

TEST_F(TextureLoadingTest, WithoutAPerformerTexturesLoadInPlace) {
    LogCapture capture;
    bool ok = false;
    EXPECT_TRUE(map->getTexture(String("paper.raw"), 2, false, false, ok));
    EXPECT_TRUE(ok);
    ASSERT_EQ(readers.size(), 1u);
    // With no performer to hand the load to, the calling thread reads the file itself and no
    // dialog is made.
    EXPECT_EQ(readers[0], std::this_thread::get_id());
    EXPECT_TRUE(log.empty());
}

TEST_F(TextureLoadingTest, AFullLoadOffTheGuiThreadIsReportedAndRunsThere) {
    registerPerformer();
    LogCapture capture;
    bool ok = false;
    std::thread worker([&] { map->getTexture(String("paper.raw"), 1, false, false, ok); });
    // Joined before the checks, because the thread writes to ok and to the fixture's list.
    worker.join();
    EXPECT_TRUE(ok);
    // This is the text of the condition that is reported, so rewording that condition in the
    // loader means changing it here too. The load still succeeds, and no dialog is shown.
    EXPECT_TRUE(capture.contains("useThumbs || lumo::gui::application()->isGuiThread()"));
    ASSERT_EQ(readers.size(), 1u);
    EXPECT_TRUE(log.empty());
}

}  // namespace texture_loading_test
