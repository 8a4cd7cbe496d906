/*
 * Checks how a texture model feeds a filter that has one source more than the model shows to its
 * caller. A recording filter stands at the end of the chain and keeps each pyramid it receives,
 * while a texture map that counts its reads supplies small raw files from a temporary folder.
 * Setting a name does not read the file; asking for a result does. The tests follow a texture
 * along that path: into the filter's second source, as an update after a result exists, and
 * through a load during which another thread must be able to write the filter.
 */
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "filtering/UpdateableTextureFilter.h"
#include "filtermodule/TextureFilterModel.h"
#include "filtermodule/tests/TextureMapSupport.h"

namespace lumo {
namespace filtermodule {
namespace texturemodeltest {

using namespace texturemapsupport;
using lumo::filtering::ImagePyramidPtr;
using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;

// Passes its texture through as the result and keeps what it was handed.
class PassTextureFilter : public lumo::filtering::UpdateableTextureFilter {
public:
    // The order of the sources matters: the texture is at index 1, which both result methods
    // return. No result depends on "strength"; it gives the locking test something to write.
    PassTextureFilter() : UpdateableTextureFilter(0, false) {
        addSource(String("inputImage"));
        addSource(String("texture"));
        const float zero = 0.0f;
        const float one = 1.0f;
        addParameter(String("strength"), 1, &zero, &zero, &one);
    }
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        return sources.at(1);
    }
    // Only pyramid results are counted and recorded, and "received" keeps just the latest call's
    // sources.
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override {
        received = sources;
        ++results;
        return sources.at(1);
    }
    void updateTexture(const ImagePyramidPtr& texture) override { updated.push_back(texture); }
    size_t resultCount() const override { return results; }

    std::vector<ImagePyramidPtr> received;
    std::vector<ImagePyramidPtr> updated;
    size_t results = 0;
};

// Supplies the map from the fixture and declares the texture parameters with setters that ignore
// their values.
class TestTextureModel : public TextureFilterModel {
public:
    TestTextureModel(const lumo::filtering::SharedFilter& filter,
                     const lumo::util::SharedPtr<DynamicTextureMap>& map)
        : TextureFilterModel(filter, true), _map(map) {
        addIntParameter(
            String("TextureType"), [](int) {}, 1, ParameterDescription());
        addFloatParameter(
            String("TextureUseThumbnail"), [](float) {}, 0.0f, ParameterDescription());
        addIntParameter(
            String("TextureConvertToWorkingColorSpace"), [](int) {}, 0, ParameterDescription());
    }
    lumo::util::SharedPtr<DynamicTextureMap> textureMap() override { return _map; }

private:
    lumo::util::SharedPtr<DynamicTextureMap> _map;
};

// The member order is the construction order: the map takes its paths from the folder, and the
// model takes the filter and the map. Destruction runs the other way, so the folder goes last.
struct ModelFixture {
    TempFolder temp;
    lumo::util::SharedPtr<RawTextureMap> map;
    lumo::filtering::SharedFilter filter =
        lumo::filtering::Filter::makeSharedFilter(new PassTextureFilter());
    TestTextureModel model;

    ModelFixture()
        : map(new RawTextureMap(String(temp.file("user").c_str()), String(temp.path().c_str()))),
          model(filter, map) {
        // The folder has to exist first, since opening an output stream does not create
        // directories. The two textures differ in size so that a test can tell by size alone which
        // one arrived.
        std::filesystem::create_directories(temp.file("textures"));
        writeRaw(temp.file("textures/grain.raw"), uniform(40, 30, 1, 2, 3));
        writeRaw(temp.file("textures/frame.raw"), uniform(20, 60, 1, 2, 3));
    }
    PassTextureFilter& pass() { return static_cast<PassTextureFilter&>(*filter->unsafeGet()); }
    ImagePyramidPtr input() const {
        return ImagePyramid::createSingle(
            lumo::filtering::scalingtest::toImage(uniform(4, 4, 0, 0, 0), 4));
    }
};

TEST(TextureFilterModel, InsertsTheTextureAtTheFiltersTextureSource) {
    ModelFixture f;
    // The filter has two sources, but the texture is not one the caller supplies.
    EXPECT_EQ(f.model.sourceCount(), 1u);
    f.model.setTexture(String("grain.raw"));
    EXPECT_EQ(f.map->reads["grain.raw"], 0);
    const ImagePyramidPtr source = f.input();
    const ImagePyramidPtr result =
        f.model.createResultImagePyramid(std::vector<ImagePyramidPtr>{source});
    ASSERT_EQ(f.pass().received.size(), 2u);
    // Compares pointers: the caller's own pyramid must arrive, not a copy of it.
    EXPECT_EQ(f.pass().received[0].get(), source.get());
    EXPECT_EQ(result->level(0)->size(), Vec2i(40, 30));
    EXPECT_EQ(f.map->reads["grain.raw"], 1);
}

TEST(TextureFilterModel, HandsANewTextureToResultsOnRecord) {
    ModelFixture f;
    f.model.setTexture(String("grain.raw"));
    // No result has been made yet, so there is nothing to update.
    EXPECT_TRUE(f.pass().updated.empty());
    f.model.createResultImagePyramid(std::vector<ImagePyramidPtr>{f.input()});
    f.model.setTexture(String("frame.raw"));
    ASSERT_EQ(f.pass().updated.size(), 1u);
    EXPECT_EQ(f.pass().updated[0]->level(0)->size(), Vec2i(20, 60));
    // An empty name gives the fallback texture.
    f.model.setTexture(String(""));
    ASSERT_EQ(f.pass().updated.size(), 2u);
    EXPECT_EQ(f.pass().updated[1]->level(0)->size(), Vec2i(256, 256));
}

TEST(TextureFilterModel, LoadsBeforeLockingSoThatTheLoadMayWriteTheFilter) {
    ModelFixture f;
    f.model.setTexture(String("grain.raw"));
    bool written = false;
    // Kept outside the load, so that a writer still waiting is joined after the lock is gone.
    std::future<void> writer;
    // Runs inside the load that createResultImagePyramid() starts below. The references stay valid
    // because the load ends within this test.
    f.map->onRead = [&] {
        // Another thread writes the filter while the texture loads, as a progress dialog's loop
        // may; it must get the write lock before the load ends.
        writer = std::async(std::launch::async,
                            [&] { f.filter->writeLock()->setParameter(String("strength"), 0.5f); });
        // If the load ran under the filter's lock, the writer could not finish. The time limit
        // turns that deadlock into a failed expectation.
        written = writer.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    };
    f.model.createResultImagePyramid(std::vector<ImagePyramidPtr>{f.input()});
    // Also fails if the texture was never read, because then the hook did not run.
    EXPECT_TRUE(written);
}

}  // namespace texturemodeltest
}  // namespace filtermodule
}  // namespace lumo
