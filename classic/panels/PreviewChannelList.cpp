/*
 * Describes each selector list as a table of translation keys paired with channel modes. TableOf
 * picks the table from the list type and, for the types without an effect list, from the colour
 * mode. Build turns the table into texts and ModeOf turns an index back into a mode. Both rebuild
 * the same table, so an index from Build is valid in ModeOf only with the same type and colour
 * mode.
 */
#include "classic/panels/PreviewChannelList.h"

#include <initializer_list>
#include <vector>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace {

struct Entry {
    const char* key;  // null: separator
    ChannelMode mode;
};

// Separators carry ChannelModeAll, so ModeOf returns that mode for their index too.
const Entry kSeparator{nullptr, ChannelModeAll};
const Entry kLuminance{"@CommonCtrl.Colour.Luminance", ChannelModeLuminance};
const Entry kInkingContrast{"@CommonCtrl.Colour.InkingContrast", ChannelModeAux0};
const Entry kEffectOverlay{"@CommonCtrl.Colour.EffectOverlay", ChannelModeEffectOverlay};
// Shares ChannelModeAux0 with kInkingContrast, so the mode alone does not tell the two views
// apart.
const Entry kEffectMask{"@CommonCtrl.Colour.EffectMask", ChannelModeAux0};

// Both indices count separators as entries, matching the positions in the finished list.
struct Table {
    std::vector<Entry> entries;
    int first = 0;
    int firstInking = 0;
};

// The composite and the colour channels, then luminance, chrominance and the
// two inking views.
Table ColourTable(const Entry& composite, std::initializer_list<Entry> channels) {
    Table table;
    table.entries.push_back(composite);
    table.entries.push_back(kSeparator);
    table.entries.insert(table.entries.end(), channels);
    table.entries.insert(
        table.entries.end(),
        {kSeparator, kLuminance, Entry{"@CommonCtrl.Colour.Chrominance", ChannelModeChromaAB},
         kSeparator, kInkingContrast, Entry{"@CommonCtrl.Colour.InkingColour", ChannelModeAux1}});
    // The two inking views come last. For RGB there are 11 entries, 1 composite, 3 channels, 4
    // other views and 3 separators, so this gives 9, the inking contrast entry.
    table.firstInking = int(table.entries.size()) - 2;
    return table;
}

// The product's images, then the effect overlay and mask.
Table EffectTable(std::initializer_list<Entry> images, int first) {
    Table table;
    table.entries.insert(table.entries.end(), images);
    table.entries.insert(table.entries.end(), {kSeparator, kEffectOverlay, kEffectMask});
    table.first = first;
    // Points at the effect overlay, the second entry from the end. One image gives 4 entries and
    // index 2; two images give 5 entries and index 3.
    table.firstInking = int(table.entries.size()) - 2;
    return table;
}

Table TableOf(int type, ColourMode colourMode) {
    const Entry sharpened{"@CommonCtrl.Colour.SharpenedImage", ChannelModeAll};
    switch (type) {
        case PreviewChannelList::ChannelsOriginalEffect:
            return EffectTable({{"@CommonCtrl.Colour.Original", ChannelModeAll}}, 0);
        case PreviewChannelList::ChannelsSharpenedEffect:
            return EffectTable({sharpened}, 0);
        case PreviewChannelList::ChannelsSoftproofEffect:
            // Both images select ChannelModeAll, so a caller has to tell them apart by index. The
            // recorded first entry is 1, the softproof.
            return EffectTable({sharpened, {"@CommonCtrl.Colour.Softproof", ChannelModeAll}}, 1);
        default:
            break;
    }
    switch (colourMode) {
        case ColourModeCMYK:
            return ColourTable({"@CommonCtrl.Colour.CMYK", ChannelModeAll},
                               {{"@CommonCtrl.Colour.Cyan", ChannelModeCyan},
                                {"@CommonCtrl.Colour.Magenta", ChannelModeMagenta},
                                {"@CommonCtrl.Colour.Yellow", ChannelModeYellow},
                                {"@CommonCtrl.Colour.Black", ChannelModeBlack}});
        case ColourModeGray: {
            Table table;
            table.entries = {{"@CommonCtrl.Colour.Gray", ChannelModeAll},
                             kSeparator,
                             kLuminance,
                             kSeparator,
                             kInkingContrast};
            // Gray has a single inking view, so its index is that of the last of five entries and
            // not the second from the end.
            table.firstInking = 4;
            return table;
        }
        case ColourModeLab:
            return ColourTable({"@CommonCtrl.Colour.Lab", ChannelModeAll},
                               {{"@CommonCtrl.Colour.LabL", ChannelModeLabL},
                                {"@CommonCtrl.Colour.Laba", ChannelModeLabA},
                                {"@CommonCtrl.Colour.Labb", ChannelModeLabB}});
        // Colour modes without a case of their own get the RGB list.
        default:
            return ColourTable({"@CommonCtrl.Colour.RGB", ChannelModeAll},
                               {{"@CommonCtrl.Colour.Red", ChannelModeRed},
                                {"@CommonCtrl.Colour.Green", ChannelModeGreen},
                                {"@CommonCtrl.Colour.Blue", ChannelModeBlue}});
    }
}

}  // namespace

PreviewChannelList PreviewChannelList::Build(int type, ColourMode colourMode) {
    const Table table = TableOf(type, colourMode);
    PreviewChannelList list;
    for (const Entry& entry : table.entries) {
        // Separators are added as empty texts and not skipped, which keeps text positions equal to
        // table positions.
        list.texts.Add(entry.key != nullptr ? Translation::GetString(entry.key) : wxString());
    }
    list.first = table.first;
    list.firstInking = table.firstInking;
    return list;
}

ChannelMode PreviewChannelList::ModeOf(int type, ColourMode colourMode, int index) {
    const Table table = TableOf(type, colourMode);
    // Also catches the -1 that wxWidgets uses for no selection.
    if (index < 0 || index >= int(table.entries.size())) {
        return ChannelModeAll;
    }
    return table.entries[index].mode;
}
