#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "plugin/common/io/FileIOUtilities.h"

namespace lumo::plugin_common {

// What the product hands the blocking performer it creates: a new `PluginProgressDialog` for
// the parent window, owned by the performer.
guiext::GuiBlockingPerformer::DialogFactory pluginProgressDialogFactory();

// Loads `fileName` on the performer's thread pool while the GUI thread waits in a "Loading
// image" dialog that shows the loader's progress in whole percent. Throws what the load threw.
// GUI thread.
ImageLoadResult::Ptr loadImageBlocking(guiext::GuiBlockingPerformer& performer,
                                       FileIOUtilities& fileIO,
                                       const text::FastString<char>& fileName);

}  // namespace lumo::plugin_common
