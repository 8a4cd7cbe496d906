/*
 * Connects the texture map's loads to the blocking performer by installing a runner made of two
 * functions: one tells whether the caller is on the GUI thread, the other runs the load. Progress
 * travels back through the GUI thread's call queue.
 */
#include "guiext/widgets/TextureLoading.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/DynamicTextureMap.h"
#include "gui/Application.h"
#include "guiext/widgets/GuiBlockingPerformer.h"

namespace lumo::guiext {

namespace {

using lumo::filtermodule::DynamicTextureMap;
using String = lumo::text::FastString<char>;

void runOnPerformer(const DynamicTextureMap::Load& load, const String& title) {
    const GuiBlockingPerformer::Ptr performer = GuiBlockingPerformer::instance();
    if (!performer) {
        // The load still has to happen, so it runs here with an empty progress callback.
        load(DynamicTextureMap::Progress());
        return;
    }
    // Reports from the worker are handed to the GUI thread, holding the performer weakly.
    const lumo::util::WeakSharedPtr<GuiBlockingPerformer> weak = performer;
    // A report that arrives after the performer is gone is dropped, because the weak pointer no
    // longer locks.
    const DynamicTextureMap::Progress progress([weak](double fraction) {
        lumo::gui::application()->callInMainThread(lumo::util::Function0<void>([weak, fraction] {
            if (const GuiBlockingPerformer::Ptr p = weak.lock()) {
                p->reportProgress(fraction);
            }
        }));
    });
    // The work captures load and progress by value, so it does not depend on this function's
    // locals.
    performer->perform(lumo::util::Function0<void>([load, progress] { load(progress); }), String(),
                       lumo::i18n::translate(title));
}

}  // namespace

void installTextureLoadPerformer() {
    DynamicTextureMap::LoadRunner runner;
    runner.onGuiThread = lumo::util::Function0<bool>([] { return lumo::gui::isGuiThread(); });
    runner.run = lumo::util::Function2<void, const DynamicTextureMap::Load&, const String&>(
        [](const DynamicTextureMap::Load& load, const String& title) {
            runOnPerformer(load, title);
        });
    DynamicTextureMap::setLoadRunner(runner);
}

// Puts back a default-constructed runner, whose two functions are unset.
void removeTextureLoadPerformer() {
    DynamicTextureMap::setLoadRunner(DynamicTextureMap::LoadRunner());
}

}  // namespace lumo::guiext
