/*
 * Checks that lists of film modules survive being written to an XML configuration and read back.
 * The fixture makes one registry and one serializer and sets the registry as the shared module
 * manager. One test changes a value and adds control points where it can, serializes the whole
 * camera and compares a plain snapshot of each module with that of its restored counterpart, under
 * several limits. The other mixes good entries with an unknown filter and unreadable control
 * points, and expects the good ones to come back in order.
 */
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/filtering/WrapperFilterModule.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace film_module_test {

namespace {

using lumo::plugin_common::FilterModuleXMLConfiguration;

// What a restored camera must give back per module: its id, its wrapper's values and its
// film module's control points.
struct Stored {
    std::string id;
    std::vector<std::string> values;
    int points;
    // Values are compared as ordered text, so a change in the order of the parameters counts as a
    // difference too.
    bool operator==(const Stored& o) const {
        return id == o.id && values == o.values && points == o.points;
    }
};

// GoogleTest prints a failed comparison through this. Values are left out, so two entries that
// differ only in a value look the same in the message.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << s.id << " (" << s.points << " points)";
}

// Gives a null pointer for a module that is not a wrapper. Callers here use the result unchecked
// and therefore need wrapped modules.
Ptr wrappedOf(const Ptr& module) {
    auto* wrapper = dynamic_cast<lumo::plugin_common::WrapperFilterModule*>(module.get());
    return wrapper ? wrapper->WrappedModule() : Ptr();
}

std::vector<Stored> contentOf(const std::vector<Ptr>& camera) {
    std::vector<Stored> all;
    for (const Ptr& m : camera) {
        // The id and the values come from the wrapper, the number of points from the film module
        // inside it.
        Stored s{str(m->name().identifier), {}, wrappedOf(m)->model()->numControlPoints()};
        for (auto* p : m->model()->parameterList()) {
            s.values.push_back(str(p->name()) + "=" + str(p->value()->toString()));
        }
        all.push_back(s);
    }
    return all;
}

class SerializerTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        // Modules made through the shared manager now come from the same registry as those the
        // tests create.
        films->filterModuleManager = registry;
    }
    void TearDown() override {
        films->filterModuleManager = {};
        FilmModuleTest::TearDown();
    }
    // The twenty modules, each with a value off its default and three control points where
    // the module has them.
    std::vector<Ptr> camera() {
        std::vector<Ptr> modules;
        for (const String& id : registry->registeredIds()) {
            const Ptr m = registry->createModule(id);
            for (auto* p : m->model()->parameterList()) {
                if (auto* f = dynamic_cast<lumo::filtermodule::FloatParameter*>(p)) {
                    // The on/off switch is passed over, and the loop ends after the first other
                    // float parameter. Halving and adding 0.125 turns 0 into 0.125 and 1 into
                    // 0.625, so a value between 0 and 1 stays in that range.
                    if (str(p->name()) != "DisableFilter") {
                        f->value()->set(f->value()->get() * 0.5f + 0.125f);
                        break;
                    }
                }
            }
            for (int i = 0; i < 3; ++i) {
                wrappedOf(m)->model()->addControlPoint();
            }
            modules.push_back(m);
        }
        return modules;
    }
    FilterModuleXMLConfiguration& stored(const std::vector<Ptr>& modules, bool points) {
        // `kept` owns the configuration. The returned reference is valid only until the next call
        // replaces it.
        kept = serializer->serializeModuleList(modules, points);
        return static_cast<FilterModuleXMLConfiguration&>(*kept);
    }

    lumo::util::SharedPtr<lumo::sorrel::OrlenFilterModuleManager> registry =
        lumo::sorrel::OrlenFilterModuleManager::create();
    lumo::util::SharedPtr<OrlenFilterModuleSerializer> serializer =
        OrlenFilterModuleSerializer::create();
    lumo::util::SharedPtr<lumo::plugin_common::Configuration> kept;
};

TEST_F(SerializerTest, ACameraComesBackWithItsValuesAndPointsUpToTheLimit) {
    const std::vector<Ptr> original = camera();
    ASSERT_EQ(original.size(), 20u);
    const std::vector<Stored> before = contentOf(original);
    int withPoints = 0;
    for (const Stored& s : before) {
        withPoints += s.points > 0 ? 1 : 0;
    }
    // Makes sure that enough modules do hold points; otherwise the comparison of points below
    // could pass with nothing to compare.
    ASSERT_GT(withPoints, 5);

    // A maxCount of -1 means no limit, 0 restores nothing, 1 restores just the first module, and
    // 25 is more than the twenty stored, so all twenty come back.
    const struct {
        bool points;
        int maxCount;
        size_t restored;
    } cases[] = {{true, -1, 20}, {false, -1, 20}, {true, 0, 0}, {true, 1, 1}, {true, 25, 20}};
    for (const auto& c : cases) {
        FilterModuleXMLConfiguration& config = stored(original, c.points);
        const std::vector<Ptr> back = serializer->deserializeModules(config, c.points, c.maxCount);
        ASSERT_EQ(back.size(), c.restored) << c.points << " " << c.maxCount;
        // A limit keeps the front of the list, so the expected content is the first `restored`
        // snapshots. Without points the values must still match, but each count is 0.
        std::vector<Stored> expected(before.begin(), before.begin() + c.restored);
        if (!c.points) {
            for (Stored& s : expected) {
                s.points = 0;
            }
        }
        EXPECT_EQ(contentOf(back), expected) << c.points << " " << c.maxCount;
    }
}

TEST_F(SerializerTest, AModuleThatCannotBeRestoredCostsOnlyItself) {
    const Ptr basic = registry->createModule(L("OrlenGlobalAdjustments"));
    const Ptr original = registry->createModule(L("OriginalImageFilter"));
    const Ptr dirt = registry->createModule(L("OrlenTextureDirt"));
    const Ptr vignette = registry->createModule(L("OrlenLensVignette"));
    wrappedOf(dirt)->model()->addControlPoint();
    FilterModuleXMLConfiguration config;
    serializer->serializeModule(basic, config, true);
    serializer->serializeModule(original, config, true);
    config.addFilter(L("NoSuchFilter"), {}, String());
    // Control points that do not parse.
    config.addFilter(L("OrlenTextureDirt"), {}, L("<controlpoints><cp"));
    serializer->serializeModule(vignette, config, true);

    LogCapture log;
    const std::vector<Ptr> back = serializer->deserializeModules(config, true, -1);
    std::vector<std::string> ids;
    for (const Ptr& m : back) {
        ids.push_back(str(m->name().identifier));
    }
    // Five entries went in and four come back in their order. The unknown id drops out, while the
    // entry with unreadable points still yields its module.
    EXPECT_EQ(ids, (std::vector<std::string>{"OrlenGlobalAdjustments", "OriginalImageFilter",
                                             "OrlenTextureDirt", "OrlenLensVignette"}));
    EXPECT_EQ(log.count("Can not create filter module 'NoSuchFilter'!"), 1);

    FilterModuleXMLConfiguration empty;
    // A capture of its own, so that messages from the restore above do not count. An empty
    // configuration is ordinary input: it gives an empty list and no warning.
    LogCapture quiet;
    EXPECT_TRUE(serializer->deserializeModules(empty, true, -1).empty());
    EXPECT_FALSE(quiet.contains("", lumo::debug::WARNING));
}

}  // namespace

}  // namespace film_module_test
