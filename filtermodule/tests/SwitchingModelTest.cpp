#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/util/undo/CommandFactory.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/FilterGraphGenerator.h"
#include "filtermodule/FilterModuleManager.h"
#include "filtermodule/FilterModuleSerializationContext.h"
#include "filtermodule/ParameterCommand.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "filters/TileTransferFullResolutionFilter.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"

// A filter model over the tile transfer's GPU/CPU switch, made by the module registry and
// resolved by source names through the graph generator, as a product builds its render.
namespace lumo::filtermodule {
namespace switchingtest {

using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::SharedFilter;
using lumo::filtering::TileTransferFullResolutionFilter;
using lumo::filtering::TileTransferFullResolutionFilterCPU;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::randomFlat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
using lumo::imaging::PfR16;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA32F;
using lumo::math::Vec2i;
using lumo::util::CommandManager;
using lumo::util::ParameterCommand;
using lumo::xml::XmlDocumentRapid;
using ImagePtr = lumo::imaging::Image::Ptr;

constexpr int kBins = 16;
const Vec2i kOriginal(61, 43);
// The preview's level: half the original, rounded up.
const Vec2i kLevel(31, 22);

// The parameters the tests edit, one snapshot per step of an editing session.
struct Settings {
    int channel;
    float tile[2];
    float strength;
};
const Settings kSteps[] = {{1, {0.1f, 0.1f}, 4.0f},
                           {3, {0.1f, 0.1f}, 4.0f},
                           {3, {0.05f, 0.07f}, 4.0f},
                           {3, {0.05f, 0.07f}, 6.5f},
                           {4, {0.2f, 0.05f}, 2.0f}};

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

// The parameters whose value differs between `from` and `to`, with their new text; all of them
// without `from`.
std::vector<std::pair<std::string, std::string>> changes(const Settings* from, const Settings& to) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!from || from->channel != to.channel) {
        out.emplace_back("selectedChannel", std::to_string(to.channel));
    }
    if (!from || from->tile[0] != to.tile[0] || from->tile[1] != to.tile[1]) {
        out.emplace_back("tileSize", number(to.tile[0]) + ":" + number(to.tile[1]));
    }
    if (!from || from->strength != to.strength) {
        out.emplace_back("structureStrength", number(to.strength));
    }
    return out;
}

ParameterBase* parameter(const IFilterModule::Ptr& module, const std::string& name) {
    ParameterBase* p = module->model()->findParameter(String(name));
    EXPECT_NE(p, nullptr) << name;
    return p;
}

// Edits the module's parameters from `from` to `to` as the parameter widgets do, each change
// recorded as the undo adapter records it.
void edit(CommandManager& manager, const IFilterModule::Ptr& module, const Settings& from,
          const Settings& to) {
    for (const auto& change : changes(&from, to)) {
        ParameterBase* p = parameter(module, change.first);
        const String old = p->value()->toString();
        p->value()->fromString(String(change.second));
        manager.execute_it(new ParameterCommand(p, old, String(change.first)));
    }
}

// A transfer module as a product registers it: the model mirrors the filter parameters it
// shows and starts at the first step.
IFilterModule::Ptr makeTransferModule(const std::string& id, uint32_t flags, int mode) {
    const IFilterModule::Ptr module =
        modeltest::makeModule(id, lumo::filtering::Filter::makeSharedFilter(
                                      new TileTransferFullResolutionFilter(flags, mode, false)));
    const lumo::util::SharedPtr<FilterModel> model = module->model();
    ParameterDescription description;
    EXPECT_NE(model->addIntFilterParameter(String("selectedChannel"), description), nullptr);
    EXPECT_NE(model->addIntFilterParameter(String("histogramWidth"), description), nullptr);
    EXPECT_NE(model->addFilterParameter(String("tileSize"), String(), String()), nullptr);
    EXPECT_NE(model->addFilterParameter(String("structureStrength"), String(), String()), nullptr);
    model->findParameter(String("histogramWidth"))->value()->fromString(String("16"));
    for (const auto& change : changes(nullptr, kSteps[0])) {
        parameter(module, change.first)->value()->fromString(String(change.second));
    }
    return module;
}

struct Variant {
    const char* id;
    uint32_t flags;
    int mode;
    // The GPU's half-float output; the structure step's exp2 and pow are exact on the GPU where
    // the CPU's tables are within 8.5e-5, which the colour output and that step amplify.
    double tolerance;
};
const Variant kVariants[] = {{"TileTransferLuma", 0, 1, 1e-3},
                             {"TileTransferColourStructure", 2, 0, 3e-3}};

void registerVariants(FilterModuleManager& registry) {
    for (const Variant& v : kVariants) {
        registry.registerCreateFunction(FilterModuleManager::CreateFunction([v] {
                                            return makeTransferModule(v.id, v.flags, v.mode);
                                        }),
                                        String(v.id));
    }
}

// Per tile a smooth curve from 0 to 1 with its own gamma, enough tiles for the smallest
// tile size of the steps.
ImagePtr curves() {
    Flat<PfRGBA32F> image(24 * kBins, 16);
    for (int ty = 0; ty < image.height; ++ty) {
        for (int x = 0; x < image.width; ++x) {
            const int tx = x / kBins;
            const double gamma = 0.5 + 0.1 * ((tx * 7 + ty * 3) % 16);
            image.at(x, ty, 0) = float(std::pow(double(x % kBins) / (kBins - 1), gamma));
        }
    }
    return toImage(image, 32);
}

// The pixels of a result, four values each, read in its own format.
std::vector<double> samples(const ImagePtr& image) {
    std::vector<double> out;
    if (image->pixelFormat() == PfR16) {
        for (uint16_t s : toFlat<PfR16>(image).samples) {
            out.push_back(s / 65535.0);
        }
    } else if (RAW_PF_EXTRACT_NUM_CHANNELS(image->pixelFormat()) == 1) {
        for (float s : toFlat<PfR32F>(image).samples) {
            out.push_back(s);
        }
    } else {
        for (float s : toFlat<PfRGBA32F>(image).samples) {
            out.push_back(s);
        }
    }
    return out;
}

class SwitchingModelTest : public lumo::filtering::gpufixture::GPUFilterTest {
protected:
    void SetUp() override {
        GPUFilterTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        lumo::testkit::usePool(2);
        registerVariants(registry);
        factory.registerClass<lumo::util::CommandGroup>();
        factory.registerClass<ParameterCommand>();
        input = toImage(randomFlat<PfRGB16>(kLevel.x, kLevel.y, 23), 16);
        transfer = curves();
    }

    IFilterModule::Ptr create(const char* id) {
        const IFilterModule::Ptr module = registry.createModule(String(id));
        EXPECT_TRUE(module) << id;
        return module;
    }

    // The module's result through the generator, on the side the filter's switch selects.
    std::vector<double> render(const IFilterModule::Ptr& module, bool onGPU) {
        auto& switching =
            *static_cast<GPUAutoSwitchFilter*>(module->model()->getFilter()->unsafeGet());
        switching.setGPUFiltering(onGPU);
        EXPECT_EQ(switching.usesGPUImplementation(), onGPU);
        const FilterGraphGenerator generator({module});
        const ImagePtr result = generator.createResultImage(
            input, kOriginal, {{String("transferFunctions"), transfer}}, IFilterModule::Ptr());
        std::vector<double> out;
        if (onGPU) {
            onWorker([&] { out = samples(result); });
        } else {
            out = samples(result);
        }
        return out;
    }

    // The CPU pixels, after checking that the GPU renders the same within `tolerance`.
    std::vector<double> renderBoth(const IFilterModule::Ptr& module, double tolerance,
                                   const std::string& label) {
        const std::vector<double> gpu = render(module, true);
        const std::vector<double> cpu = render(module, false);
        EXPECT_EQ(gpu.size(), cpu.size()) << label;
        for (size_t i = 0; i < std::min(gpu.size(), cpu.size()); ++i) {
            if (std::fabs(gpu[i] - cpu[i]) > tolerance) {
                ADD_FAILURE() << label << " sample " << i << ": GPU " << gpu[i] << ", CPU "
                              << cpu[i];
                break;
            }
        }
        return cpu;
    }

    // The bare CPU half set up directly with the step's values: what the model must mirror.
    std::vector<double> direct(const Variant& v, const Settings& s) {
        const SharedFilter filter = lumo::filtering::Filter::makeSharedFilter(
            new TileTransferFullResolutionFilterCPU(v.flags, v.mode, false));
        {
            const auto w = filter->writeLock();
            w->setParameter(String("originalWidth"), float(kOriginal.x));
            w->setParameter(String("originalHeight"), float(kOriginal.y));
            w->setParameter(String("histogramWidth"), float(kBins));
            w->setParameter(String("selectedChannel"), float(s.channel));
            w->setParameter(String("tileSize"), s.tile[0], s.tile[1]);
            w->setParameter(String("structureStrength"), s.strength);
        }
        return samples(filter->readLock()->createResultImage({input, transfer}));
    }

    FilterModuleManager registry;
    lumo::util::CommandFactory factory;
    ImagePtr input;
    ImagePtr transfer;
};

// Every step renders on the GPU as on the CPU, and the CPU pixels are those of the bare filter
// given the same values: the model's parameters reach both halves of the switch.
TEST_F(SwitchingModelTest, EveryStepRendersAlikeOnTheGPUAndTheCPU) {
    LogCapture log;
    for (const Variant& v : kVariants) {
        const IFilterModule::Ptr module = create(v.id);
        ASSERT_TRUE(module);
        CommandManager manager;
        const Settings* previous = nullptr;
        std::vector<double> last;
        for (const Settings& step : kSteps) {
            const std::string label = std::string(v.id) + " step " + std::to_string(&step - kSteps);
            if (previous) {
                edit(manager, module, *previous, step);
            }
            const std::vector<double> cpu = renderBoth(module, v.tolerance, label);
            EXPECT_EQ(cpu, direct(v, step)) << label;
            // Every step shows, but for the structure strength alone without the structure step.
            const bool inert = previous && !(v.flags & 2) && previous->channel == step.channel &&
                               previous->tile[0] == step.tile[0] &&
                               previous->tile[1] == step.tile[1];
            EXPECT_EQ(cpu == last, inert) << label;
            last = cpu;
            previous = &step;
        }
    }
    EXPECT_EQ(log.texts(lumo::debug::ERROR), std::vector<std::string>());
}

// Each step undoes back to the pixels before it; the history written with every step undone
// and read back against modules made afresh replays, step by step, to the same pixels.
TEST_F(SwitchingModelTest, ChangesUndoAndAReloadedHistoryReplaysThem) {
    const Variant& v = kVariants[1];
    const IFilterModule::Ptr module = create(v.id);
    ASSERT_TRUE(module);
    CommandManager manager;
    // The pixels and the history's length after each step.
    std::vector<std::vector<double>> pixels{render(module, false)};
    std::vector<size_t> entries{0};
    for (size_t k = 1; k < std::size(kSteps); ++k) {
        manager.preventMerge();
        edit(manager, module, kSteps[k - 1], kSteps[k]);
        entries.push_back(manager.numCommands());
        pixels.push_back(render(module, false));
    }
    // The last step changes three parameters: three entries.
    ASSERT_EQ(manager.numCommands(), 6u);
    for (size_t k = std::size(kSteps) - 1; k > 0; --k) {
        while (manager.redoOffset() > entries[k - 1]) {
            manager.undo();
        }
        ASSERT_EQ(renderBoth(module, v.tolerance, "undone to step " + std::to_string(k - 1)),
                  pixels[k - 1]);
    }
    ASSERT_FALSE(manager.canUndo());

    const XmlDocumentRapid::Ptr doc = XmlDocumentRapid::create(String("history"));
    {
        const FilterModuleSerializationContext context({module});
        manager.serializeCommandManager(doc->rootNode(), &context, factory);
    }
    const String xml = doc->toString();

    const IFilterModule::Ptr reopened = create(v.id);
    ASSERT_TRUE(reopened);
    CommandManager loaded;
    {
        const FilterModuleSerializationContext context({reopened});
        loaded.deserializeCommandManager(XmlDocumentRapid::loadFromData(xml)->rootNode(), &context,
                                         factory);
    }
    ASSERT_EQ(loaded.numCommands(), manager.numCommands());
    ASSERT_EQ(loaded.redoOffset(), 0u);
    for (size_t k = 1; k < std::size(kSteps); ++k) {
        while (loaded.redoOffset() < entries[k]) {
            loaded.redo();
        }
        ASSERT_EQ(renderBoth(reopened, v.tolerance, "replayed step " + std::to_string(k)),
                  pixels[k]);
    }
    ASSERT_FALSE(loaded.canRedo());
    // The module the history was written for is untouched by the replay.
    EXPECT_EQ(render(module, false), pixels[0]);
}

}  // namespace switchingtest
}  // namespace lumo::filtermodule
