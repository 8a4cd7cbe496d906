/*
 * Covers the record kept for each opened picture, the route of a loader's error out of readImage,
 * and the image count metrics. The record tests build ImageFile objects straight from paths, so no
 * picture is read from disk. The load test goes through the global GuiBlockingPerformer instance,
 * which it has to install first and clear again at its end. The counter test needs none of that
 * and uses no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "plugin/common/base/app/BaseHistoryComparisonList.h"
#include "plugin/common/base/app/ImageFile.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/gui/PluginBlockingPerformer.h"
#include "plugin/common/io/ExceptionWithUIString.h"
#include "plugin/statsreport/Metrics.h"

namespace image_file_test {

using namespace app_testing;
using gui_test_kit::L;
using gui_test_kit::str;
using String = lumo::text::FastString<char>;

class ImageFileTest : public AppTest {};

TEST_F(ImageFileTest, ARecordStartsWithItsOwnEmptyHistory) {
    LogCapture log;
    const auto files = pc::ImageFile::makeImageFiles({L("/a/one.tif"), L("/a/two.jpg")});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(pc::ImageFile::makeImageFiles({}).empty());
    pc::ImageFile& one = *files[0];
    EXPECT_EQ(str(one.saveName()), "/a/one.tif");
    EXPECT_FALSE(one.counted);
    EXPECT_FALSE(one.filterConfiguration());
    EXPECT_EQ(one.commandManager()->numCommands(), 0u);
    // Compares raw pointers: each record must own a separate history, since a shared one would mix
    // the commands of two pictures.
    EXPECT_NE(one.commandManager().get(), files[1]->commandManager().get());
    // The save name begins equal to the path and then changes alone; the path keeps naming the
    // source.
    one.setSaveName(L("/b/one-edit.tif"));
    EXPECT_EQ(str(one.path()), "/a/one.tif");
    EXPECT_EQ(str(one.saveName()), "/b/one-edit.tif");
    one.setFilterModules(one.filterModules());
    EXPECT_TRUE(one.filterModules().empty());
}

TEST_F(ImageFileTest, EveryCommandOfTheRecordsHistoryRecordsAState) {
    LogCapture log;
    pc::ImageFile file(L("/a/one.tif"));
    auto* states = dynamic_cast<pc::BaseHistoryComparisonList*>(file.historyComparisonList().get());
    ASSERT_NE(states, nullptr);
    const size_t before = states->stateCount();
    struct Nothing : lumo::util::ICommand {
        void execute() override {}
        void undo() override {}
        void redo() override {}
    };
    controller->commandManager.set(file.commandManager());
    file.commandManager()->execute_it(new Nothing);
    // Measured against the count taken beforehand, so entries already in the list don't matter.
    // One command must add exactly two states.
    EXPECT_EQ(states->stateCount(), before + 2);
}

// A loader that refuses every file as the file utilities do.
class RefusingLoader : public pc::FileIOUtilities {
public:
    RefusingLoader() : FileIOUtilities(lumo::util::SharedPtr<pc::SupportedFileType>()) {}
    pc::ImageLoadResult::Ptr loadImage(const String&, const Progress& progress) override {
        // Progress is reported before the throw, so the error arises in the middle of a load
        // already under way.
        progress(0.5);
        throw pc::ExceptionWithUIString(std::string("The file could not be read."));
    }
};

TEST_F(ImageFileTest, AFailedLoadReachesTheCaller) {
    // The performer is given a plain pointer to this pool. Declared first, the pool is destroyed
    // after the local performer.
    lumo::thread::ClientThreadPool pool(1, lumo::thread::ThreadPriorityNormal);
    const auto performer = lumo::guiext::GuiBlockingPerformer::create(
        nullptr, &pool, pc::pluginProgressDialogFactory());
    lumo::guiext::GuiBlockingPerformer::setInstance(performer);
    RefusingLoader loader;
    EXPECT_THROW(pc::readImage(loader, L("x.tif")), pc::ExceptionWithUIString);
    // Drops the global reference while the pool still exists; EXPECT_THROW doesn't leave the test
    // on failure, so this line is still reached.
    lumo::guiext::GuiBlockingPerformer::setInstance(lumo::guiext::GuiBlockingPerformer::Ptr());
}

TEST(ImageCounters, AreTheNamedCountMetrics) {
    const auto collection = lumo::stats_report::MetricCollection::Init();
    // Looking the metric up by name must give the very same object, not an equal copy.
    EXPECT_EQ(pc::imageCount8(),
              lumo::stats_report::MetricCollection::GetCountMetric("ImageCount8"));
    EXPECT_EQ(pc::imageCount16()->name(), "ImageCount16");
    EXPECT_EQ(pc::imageCount32()->name(), "ImageCount32");
    EXPECT_EQ(pc::imageCountAlpha()->name(), "ImageCountAlpha");
}

}  // namespace image_file_test
