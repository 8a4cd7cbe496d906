#pragma once

#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/stylebrowser/Preset.h"

namespace lumo::plugin_common {

// The user's operations on presets: each asks what it needs in a dialog, finds the
// application and its preset data controller itself and runs on the main thread. The texts
// come in a preset and a recipe (whole filter stack) wording.

struct PresetNameDialogTexts {
    text::FastString<char> title;
    text::FastString<char> prompt;
    text::FastString<char> error;
};

PresetNameDialogTexts presetNameDialogTexts();
PresetNameDialogTexts recipeNameDialogTexts();
text::FastString<char> presetReplaceQuestion();
text::FastString<char> recipeReplaceQuestion();
std::vector<std::pair<text::FastString<char>, text::FastString<char>>> presetFileFilters();

// False when the dialog was cancelled or a chosen path had no file name.
bool importPresetsWithDialog();
// Asks a name until one is given or the dialog is cancelled; empty when nothing was made.
Preset::Ptr createPresetFromCurrentState(const PresetNameDialogTexts& texts,
                                         bool withControlPoints);
// The current filter stack stored as a new preset of that name; empty (and the user told
// the texts' error) when that fails.
Preset::Ptr createPresetNamed(const text::FastString<char>& name,
                              const PresetNameDialogTexts& texts, bool withControlPoints);
// Each preset file in a chosen folder; a file that no longer loads is refused, not written.
void exportPresetsWithDialog(const std::vector<Preset::Ptr>& presets);
void exportPresetWithDialog(const Preset::Ptr& preset);
void updatePresetWithConfirmation(const Preset::Ptr& preset, const text::FastString<char>& question,
                                  bool withControlPoints);
void renamePresetChecked(const text::FastString<char>& newName, const Preset::Ptr& preset);
void deletePresetWithConfirmation(const Preset::Ptr& preset);
// The preset's first filter as one undoable step; `add` appends it instead of replacing.
void applyPreset(const Preset::Ptr& preset, bool add);
// The preset's whole filter stack as one undoable step.
void applyStyle(const Preset::Ptr& preset, bool add);

}  // namespace lumo::plugin_common
