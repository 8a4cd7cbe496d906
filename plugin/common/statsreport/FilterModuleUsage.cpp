/*
 * Turns the use of the plug-in into counter names and adds one to the counter of that name: the
 * filters in a list, the default and current values of chosen parameters, the size class of an
 * image, and the system with its video controllers. The facts are written into the name itself, so
 * a changed spelling or number format starts a different counter. Where the metric collection
 * gives no counter for a name, nothing is counted.
 */
#include "plugin/common/statsreport/FilterModuleUsage.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "eos/src/Core/Environment.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/io/SystemInformationReport.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

// Megapixel classes, which must stay in falling order: the search takes the first one the image
// reaches. The closing 0 catches anything below 2.
const int kBuckets[] = {80, 60, 48, 36, 24, 20, 18, 16, 12, 10, 8, 6, 4, 2, 0};

void count(const std::string& name) {
    if (stats_report::CountMetric* metric = stats_report::MetricCollection::GetCountMetric(name)) {
        metric->Increment();
    }
}

std::string plain(const String& text) {
    return std::string(text.data(), text.length());
}

// An underscore separates the parts of a metric name, so one inside an identifier becomes a dash
// to keep the parts apart.
std::string dashed(std::string text) {
    for (char& c : text) {
        if (c == '_') {
            c = '-';
        }
    }
    return text;
}

// Shortens the texts of switches to one digit; other texts pass unchanged.
std::string mapped(const std::string& text) {
    return text == "true" ? "1" : text == "false" ? "0" : text;
}

// As "%g" writes it in the "C" locale.
std::string g(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string sanitised(std::string text) {
    for (char& c : text) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!kept) {
            c = '_';
        }
    }
    return text;
}

// Numbers go through g() here and in valueText(), so that a default and an equal current value are
// spelled alike.
std::string defaultText(const filtermodule::ParameterControlInfo& info) {
    if (const auto* slider = dynamic_cast<const filtermodule::SliderControlInfo*>(&info)) {
        return g(slider->defaultValue().first);
    }
    if (const auto* floating = dynamic_cast<const filtermodule::NoUiFloatControlInfo*>(&info)) {
        return g(floating->defaultValue);
    }
    return plain(info.defaultValueAsString());
}

std::string valueText(const filtermodule::ParameterBase& parameter) {
    if (const auto* floating = dynamic_cast<const filtermodule::Parameter<float>*>(&parameter)) {
        return g(floating->value()->get());
    }
    return plain(parameter.value()->toString());
}

}  // namespace

void reportFilterModuleList(const FilterModuleList& modules) {
    if (modules.empty()) {
        return;
    }
    std::string name = "LIST";
    for (const auto& module : modules) {
        name += "_" + plain(module->name().identifier);
    }
    count(name);
}

void MetricReport(const util::SharedPtr<filtermodule::IFilterModule>& module,
                  const ParameterNames& names) {
    // The const view selects the read-only model(). The module itself must not be null.
    const util::SharedPtr<const filtermodule::FilterModel> model =
        static_cast<const filtermodule::IFilterModule&>(*module).model();
    if (!model) {
        return;
    }
    const std::string identifier = dashed(plain(module->name().identifier));
    for (const filtermodule::ParameterBase* parameter : model->parameterList()) {
        const String parameterName = parameter->name();
        if (std::find(names.begin(), names.end(), parameterName) == names.end()) {
            continue;
        }
        // With default 0.5 and value 0.8, amount of Tone gives PARAMCHANGE_Tone_amount_0.5_0.8. A
        // parameter still at its default is counted too. Without control info the default part
        // stays empty, which leaves two underscores in a row.
        std::string name = "PARAMCHANGE_" + identifier + "_" + dashed(plain(parameterName)) + "_";
        if (const filtermodule::ParameterControlInfo* info = parameter->controlInfo()) {
            name += mapped(defaultText(*info));
        } else {
            LUMO_LOGF(DEBUG, "MetricReport: No controlInfo for parameter %*.") % parameterName;
        }
        name += "_" + mapped(valueText(*parameter));
        count(name);
    }
}

stats_report::CountMetric* imageSizeMetric(int megapixels) {
    return stats_report::MetricCollection::GetCountMetric("Image" + std::to_string(megapixels) +
                                                          "MP");
}

void reportImageSize(int32_t width, int32_t height) {
    // Widened before multiplying, because 50,000 by 50,000 pixels already exceeds 32 bits.
    const uint64_t pixels = static_cast<uint64_t>(int64_t(width) * int64_t(height));
    for (const int bucket : kBuckets) {
        // 6,000 by 4,000 is 24,000,000 pixels and counts as Image24MP; one column less falls to
        // Image20MP. The return below keeps an image to one class.
        if (pixels >= static_cast<uint64_t>(bucket) * 1000000u) {
            if (stats_report::CountMetric* metric = imageSizeMetric(bucket)) {
                metric->Increment();
            }
            return;
        }
    }
}

void reportSystem(const String& osVersion, eos::SystemInformation& information) {
    // Characters other than letters, digits, dash and underscore become underscores, so version
    // 1.2 gives OS_1_2.
    count(sanitised("OS_" + plain(osVersion)));
    // Two controllers with the same name add two to one counter.
    for (const auto& controller : information.getVideoControllerInfo()) {
        count(sanitised("VC_" + plain(controller.name)));
    }
}

void reportSystem() {
    const util::SharedPtr<eos::SystemInformation> information = SystemInformationSingleton::get();
    if (!information) {
        // Without system information the version is still counted and the controllers are left
        // out.
        count(sanitised("OS_" + plain(eos::Environment::getOSVersion())));
        return;
    }
    reportSystem(eos::Environment::getOSVersion(), *information);
}

}  // namespace lumo::plugin_common
