/*
 * Connects the blocking performer to the product's progress dialog and to image loading. The
 * loader's fractions pass through a DistributableProgress to the performer's reportProgress, while
 * the loaded result comes back through performWithResult.
 */
#include "plugin/common/gui/PluginBlockingPerformer.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/PluginProgressDialog.h"
#include "plugin/common/util/DistributableProgress.h"

namespace lumo::plugin_common {

guiext::GuiBlockingPerformer::DialogFactory pluginProgressDialogFactory() {
    return guiext::GuiBlockingPerformer::DialogFactory(
        [](gui::Window* parent) -> guiext::IProgressDialog* {
            return new PluginProgressDialog(parent);
        });
}

ImageLoadResult::Ptr loadImageBlocking(guiext::GuiBlockingPerformer& performer,
                                       FileIOUtilities& fileIO,
                                       const text::FastString<char>& fileName) {
    using String = text::FastString<char>;
    const DistributableProgress::Ptr progress = DistributableProgress::create(
        [&performer](const double& fraction) { performer.reportProgress(fraction); });
    const util::Function1<void, const double&> report = DistributableProgress::asCallback(progress);
    // The work refers to fileIO and the performer by reference, which is enough because this call
    // does not return before the load has ended. The file name and the report callback are copied
    // into it.
    return performer.performWithResult<ImageLoadResult::Ptr>(
        util::Function0<ImageLoadResult::Ptr>([&fileIO, fileName, report] {
            return fileIO.loadImage(fileName, [report](double fraction) { report(fraction); });
        }),
        i18n::translate(String("Loading image")), String());
}

}  // namespace lumo::plugin_common
