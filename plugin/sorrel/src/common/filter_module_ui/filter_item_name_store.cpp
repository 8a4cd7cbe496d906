/*
 * Keeps two parallel lists of the product's filters, one of items and one of items with their icon
 * part, and answers queries on them. `create` fills both lists before it makes the store and
 * remembers the store by a weak reference; the destructor drops both. The queries are static: each
 * goes through `filterNames` or `filterNamesWithIcons`, which first checks that a store is alive
 * and then returns a copy. A caller must therefore hold on to the pointer from `create` for as
 * long as it wants answers.
 */
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"

#include <memory>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::sorrel {

namespace {

using String = FilterItemNameStore::String;
using Item = FilterItemNameStore::Item;
using plugin_common::FilterItemName;
using plugin_common::HiddenFilterItemName;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// The process-wide lists; absent while no store lives.
std::unique_ptr<std::vector<Item>>& s_filterNames() {
    static std::unique_ptr<std::vector<Item>> names;
    return names;
}

std::unique_ptr<std::vector<FilterItemNameStore::ItemWithIcon>>& s_filterIcons() {
    static std::unique_ptr<std::vector<FilterItemNameStore::ItemWithIcon>> icons;
    return icons;
}

// Weak, so that this static does not itself keep the store alive and the destructor can run when
// the last user lets go.
util::WeakSharedPtr<FilterItemNameStore>& currentStore() {
    static util::WeakSharedPtr<FilterItemNameStore> store;
    return store;
}

// With no configuration alive the answer is false, and the internal entries stay hidden.
bool internalFiltersShown() {
    const auto configuration = plugin_common::GlobalConfiguration::Instance().lock();
    return configuration &&
           configuration->getPropertyAsBool(text("INTERN"), text("showInternFilters"), false);
}

void addInternal(const char* uiName, const char* id, uint64_t code, bool shown) {
    if (!s_filterNames()) {
        LUMO_FAIL("s_filterNames");
        return;
    }
    const std::vector<String> tags{text("Category.All"), text("(intern)")};
    // The choice of class is what hides an entry: a hidden one is still in both lists and can be
    // found by id.
    const Item item = shown ? FilterItemName::create(text(uiName), text(id), code, tags)
                            : HiddenFilterItemName::create(text(uiName), text(id), code, tags);
    s_filterNames()->push_back(item);
    s_filterIcons()->emplace_back(item, String());
}

void addVisible(const char* uiName, const char* iconPart, const char* id, uint64_t code) {
    if (!s_filterNames()) {
        LUMO_FAIL("s_filterNames");
        return;
    }
    // The name is translated once, when the list is filled, and stays as it is until the lists are
    // released and filled again.
    const Item item = FilterItemName::create(i18n::translate(text(uiName)), text(id), code,
                                             {text("Category.All")});
    s_filterNames()->push_back(item);
    s_filterIcons()->emplace_back(item, text(iconPart));
}

void fill() {
    // Existing lists are kept, so a second `create` while they exist adds no duplicates.
    if (s_filterNames()) {
        return;
    }
    s_filterNames() = std::make_unique<std::vector<Item>>();
    if (!s_filterIcons()) {
        s_filterIcons() = std::make_unique<std::vector<FilterItemNameStore::ItemWithIcon>>();
    }
    const bool shown = internalFiltersShown();
    // The codes do not identify an entry, since 0 and 21 each occur twice; the ids are all
    // different, and lookups use them.
    addInternal("(intern) OriginalImage", "OriginalImageFilter", 0, shown);
    addInternal("(intern) TSMultiscale", "TextureSamplerMultiscale", 17, shown);
    addInternal("(intern) TSIgnoreRatio", "TextureSamplerIgnoreRatio", 18, shown);
    addInternal("(intern) TSRepeat_1024", "TextureSamplerRepeat_1024", 19, shown);
    addInternal("(intern) TSScaleToCover", "TextureSamplerScaleToCover", 21, shown);
    // The bordered sampler carries the scale-to-cover code; stored lists know it so.
    addInternal("(intern) TSBlendBorder", "TextureSamplerBlendBorder", 21, shown);
    addVisible("Basic Adjustments", "ic-tools-basicadjustments", "OrlenGlobalAdjustments", 73);
    addVisible("Lens Distortion", "ic-tools-lensdistortion", "OrlenLensDistortion", 60);
    addVisible("Bokeh", "ic-tools-bokeh", "OrlenBokehEllipse", 63);
    addVisible("Zoom & Rotate Blur", "ic-tools-zoomrotate", "OrlenMotionBlurZoomRotate", 65);
    addVisible("Motion Blur", "ic-tools-motionblur", "MultiDirectionalBlur", 0);
    addVisible("Double Exposure", "ic-tools-doubleexposure", "DoubleExposure", 79);
    addVisible("Light Leaks", "ic-tools-lightleak", "OrlenTextureLightLeak", 70);
    addVisible("Dirt & Scratches", "ic-tools-dirtandscratches", "OrlenTextureDirt", 69);
    addVisible("Photo Plate", "ic-tools-photoplate", "OrlenTexturePhotoPlate", 68);
    addVisible("Lens Vignette", "ic-tools-vignette", "OrlenLensVignette", 61);
    addVisible("Film Type", "ic-tools-filmtypes", "NewFilmType", 77);
    addVisible("Multilens", "ic-tools-multilens", "Multilens", 75);
    addVisible("Frames", "ic-tools-frames", "OrlenTextureFrame", 71);
    // The trailing blank belongs to the catalogue key.
    addVisible("Levels & Curves ", "ic-tools-levelsandcurves", "LevelsAndCurvesFilter", 74);
}

}  // namespace

util::SharedPtr<FilterItemNameStore> FilterItemNameStore::create() {
    fill();
    util::SharedPtr<FilterItemNameStore> store(new FilterItemNameStore);
    currentStore() = util::WeakSharedPtr<FilterItemNameStore>(store);
    return store;
}

FilterItemNameStore::~FilterItemNameStore() {
    s_filterNames().reset();
    s_filterIcons().reset();
}

std::vector<Item> FilterItemNameStore::filterNames() {
    // Holding the strong pointer until the return keeps the store, and with it the list, from
    // going away during the copy.
    const util::SharedPtr<FilterItemNameStore> live = currentStore().lock();
    if (!live || !s_filterNames()) {
        return {};
    }
    return *s_filterNames();
}

std::vector<FilterItemNameStore::ItemWithIcon> FilterItemNameStore::filterNamesWithIcons() {
    const util::SharedPtr<FilterItemNameStore> live = currentStore().lock();
    if (!live || !s_filterIcons()) {
        return {};
    }
    return *s_filterIcons();
}

std::vector<String> FilterItemNameStore::visibleFilterIds() {
    std::vector<String> ids;
    for (const Item& item : filterNames()) {
        if (!item->isHidden()) {
            // `name()` is the module id, not the text shown to the user.
            ids.push_back(item->name());
        }
    }
    return ids;
}

Item FilterItemNameStore::findFilterName(const String& id) {
    for (const Item& item : filterNames()) {
        if (item->name() == id) {
            return item;
        }
    }
    // Reached both when no id matches and when no store is alive, as the list is then empty.
    return Item();
}

}  // namespace lumo::sorrel
