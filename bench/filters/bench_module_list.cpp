// A list of 20 filter modules (each with six parameters and three control points) stored as
// the text of a filter-module settings document, and restored from that text into new
// modules through the module registry. No Debian library stores this format, so the two
// figures stand alone: the median of 21 runs of each.
#include <cstdio>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"

namespace {

using namespace lumo::plugin_common;
typedef lumo::filtermodule::String String;
using serializertest::PointsModel;

std::vector<BaseFilterModuleSerializer::ModulePtr> makeList() {
    std::vector<BaseFilterModuleSerializer::ModulePtr> modules;
    for (int i = 0; i < 20; ++i) {
        const BaseFilterModuleSerializer::ModulePtr module = serializertest::pointsModule();
        PointsModel& model = *static_cast<PointsModel*>(module->model().get());
        for (int p = 0; p < 3; ++p) {
            model.addControlPoint()->setCenter(0.1 * p + 0.01 * i, 0.3333333);
        }
        model.setValue<float>(String("amount"), 0.1234567f * float(i));
        modules.push_back(module);
    }
    return modules;
}

}  // namespace

int main() {
    lumo::testkit::usePool(2);
    serializertest::TestController controller;
    const BaseFilterModuleSerializer::Ptr serializer = controller.filterModuleSerializer();
    const std::vector<BaseFilterModuleSerializer::ModulePtr> modules = makeList();
    const orvane::bench::Runs runs{21, 30.0, true};

    String text;
    const double store = orvane::bench::medianSeconds(
        [&] { text = serializer->serializeModuleList(modules, true)->serialize(); }, runs);
    size_t restoredCount = 0;
    const double restore = orvane::bench::medianSeconds(
        [&] {
            lumo::util::SharedPtr<FilterModuleXMLConfiguration> config(
                new FilterModuleXMLConfiguration());
            config->deserialize(text);
            restoredCount = serializer->deserializeModuleList(config, true).size();
        },
        runs);
    std::printf(
        "module list 20   store %8.3f ms  restore %8.3f ms  (%zu bytes, %zu modules back; "
        "no Debian peer)\n",
        store * 1e3, restore * 1e3, size_t(text.length()), restoredCount);
    return restoredCount == modules.size() ? 0 : 1;
}
