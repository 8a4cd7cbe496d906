/*
 * Connects a texture filter to model parameters that choose the texture and place it. The
 * constructor registers the source name, the optional file name and three parameters without
 * controls, and passes on the filter's inking signal when control points are used. The other
 * methods add to that: sliders and fixed values write to the filter under its write lock, while
 * file names and numbered choices go through `setTexture`.
 */
#include "plugin/sorrel/src/common/filtering/TextureEffectModel.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/convert.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPointsWrapped.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;
using lumo::i18n::translate;

TextureEffectModel::TextureEffectModel(const lumo::filtering::SharedFilter& filter,
                                       bool controlPoints, int textureType, Naming naming)
    : BaseTextureFilterModel(filter, false) {
    {
        const auto locked = filter->writeLock();
        if (controlPoints) {
            // With `controlPoints` true the filter must derive from this base; the reference cast
            // throws `std::bad_cast` for any other filter.
            auto& wrapped = dynamic_cast<TextureSamplerWithControlPointsWrappedBase&>(*locked);
            _inkingConnection = wrapped.inkingChanged.connect(lumo::util::Function1<void, bool>(
                [this](bool inking) { inkingChanged.emit(inking); }));
        }
        addSourceName(locked->sourceName(0));
    }
    // Only this naming mode exposes the file name as a parameter. It starts empty, and each change
    // is handed to `setTexture`.
    if (naming == Naming::ByFileName) {
        auto* info = new lumo::filtermodule::NoUiStringControlInfo();
        info->label = String("TextureFileName");
        auto* name =
            new lumo::filtermodule::Parameter<String>(String("TextureFileName"), info, String());
        name->value()->changed().connect(
            lumo::util::Function0<void>([this, name] { setTexture(name->value()->get()); }));
        addParameter(name);
    }
    // The three parameters from here on get no change handler in this constructor, unlike the file
    // name above.
    auto* type = new lumo::filtermodule::NoUiIntControlInfo();
    type->label = String("TextureType");
    type->defaultValue = textureType;
    addParameter(new lumo::filtermodule::Parameter<int>(String("TextureType"), type, textureType));
    auto* convert = new lumo::filtermodule::NoUiIntControlInfo();
    convert->label = String("TextureConvertToWorkingColorSpace");
    convert->defaultValue = 1;
    addParameter(new lumo::filtermodule::Parameter<int>(String("TextureConvertToWorkingColorSpace"),
                                                        convert, 1));
    auto* thumbnail = new lumo::filtermodule::NoUiFloatControlInfo();
    thumbnail->label = String("TextureUseThumbnail");
    addParameter(
        new lumo::filtermodule::Parameter<float>(String("TextureUseThumbnail"), thumbnail, 0.0f));
}

// The handler holds `this` and the filter is shared, so it may outlive the model; disconnecting
// keeps a later inking signal from reaching a destroyed object. Without control points no
// connection was made, hence the test.
TextureEffectModel::~TextureEffectModel() {
    if (_inkingConnection.connected()) {
        _inkingConnection.disconnect();
    }
}

// Writes straight to the filter, under one lock and in list order, without creating model
// parameters. If a name occurs twice, the later value stays.
void TextureEffectModel::writeFixedValues(
    const std::vector<std::pair<const char*, float>>& values) {
    const auto locked = getFilter()->writeLock();
    for (const auto& value : values) {
        locked->setParameter(String(value.first), value.second);
    }
}

void TextureEffectModel::addPositionSliders(const String& xName, const String& yName) {
    const lumo::filtering::SharedFilter filter = getFilter();
    // The caller picks the model's names, but the first always drives "posX" and the second
    // "posY".
    const std::pair<String, const char*> sliders[2] = {{xName, "posX"}, {yName, "posY"}};
    for (const auto& slider : sliders) {
        const String target(slider.second);
        BaseTextureFilterModel::addSliderParameter(
            slider.first, String(), lumo::util::Function1<void, float>([filter, target](float v) {
                filter->writeLock()->setParameter(target, v);
            }),
            0.5f, 0.25f, 0.75f);
    }
}

// Entries are shown from "1" while the table counts from 0, so entry "3" has index 2 and loads
// `table[2]` plus the suffix. The handler keeps the `table` pointer, so the table must outlive the
// model. `count` must be at least 1, since the clamp needs a valid last index.
void TextureEffectModel::addTextureChoice(const String& name, const String& caption,
                                          const char* const* table, int count, const char* suffix) {
    std::vector<String> entries;
    for (int i = 1; i <= count; ++i) {
        entries.push_back(lumo::text::itostr(i, 10));
    }
    const String completion(suffix);
    addComboParameter(
        name, caption, entries,
        lumo::util::Function1<void, int>([this, name, table, count, completion](int i) {
            // Brings a stored index into the table: with 5 entries, 7 becomes 4 and -2 becomes 0.
            // The handler then logs the change and still loads a texture.
            const int chosen = std::min(std::max(i, 0), count - 1);
            if (chosen != i) {
                LUMO_LOGF(WARNING, "%*: texture %* is not in the table, showing %*") % name % i %
                    chosen;
            }
            setTexture(String(table[chosen]) + completion);
        }));
    // Selects the first entry, which requires the parameter to have been added under this name
    // just before.
    setValue<int>(name, 0);
}

void TextureEffectModel::labelControlPoints() {
    // Only the two shown texts are translated; "strength" is the lookup key and must stay as it
    // is.
    setControlPointParameterLabels(String("strength"), translate(String("Texture Strength")),
                                   translate(String("TS")));
}

}  // namespace sorrel
}  // namespace lumo
