#include "installer/wizard/PageWelcome.h"

#include <wx/panel.h>
#include <wx/statbmp.h>

#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

bool PageWelcome::generate() {
    beginPage("PageWelcome");
    const Styler& s = styler();
    const Font regular{false, 12};
    label(localized("WelcomeIntro"), s.getWelcomeIntroRect(), regular);
    label(localized("WelcomeLabel"), s.getWelcomeLabel1Rect(), regular);
    label(localized("WelcomeLabel2"), s.getWelcomeLabel2Rect(), regular);
    Plugin_ORV& suite = v.getCollection();
    label(localized("Version") + " " + suite.getVersionNumber() + " " + suite.getSupport(),
          s.getVersionRect(), regular);
    record("PageWelcome", "generate", "buttons");
    button(localized("ButtonContinue"), s.getButtonPos1Rect(), "continueClicked:");
    return finishPage("PageWelcome");
}

bool PageFinish::generate() {
    beginPage("PageFinish");
    const Styler& s = styler();
    statusText = label("", s.getFinishTextRect(), {true, 20}, wxALIGN_CENTRE_HORIZONTAL);
    statusSubText = label("", s.getFinishSubTextRect(), {false, 12}, wxALIGN_CENTRE_HORIZONTAL);
    success = v.getState();
    const wxRect icon = frameIn(page, s.getFinishStateIconRect());
    new wxStaticBitmap(page, wxID_ANY, picture(success ? "successful" : "failed", icon.width),
                       icon.GetPosition(), icon.GetSize());
    if (success) {
        setLabelText(statusText, localized("SummaryText"));
        setLabelText(statusSubText, v.getInstallationNotice());
        if (v.getInstallationNotice().empty()) {
            setLabelText(statusSubText, localized("SummarySubText"));
        }
    } else {
        setLabelText(statusText, localized("SummaryTextError"));
        // Which step failed and where the log tells more.
        const Rect r = s.getFinishSubTextRect();
        statusSubText->SetSize(frameIn(page, {r.x, r.y - 4 * 16, r.width, r.height + 4 * 16}));
        setLabelText(statusSubText, v.getInstallationNotice());
    }
    label(fillTemplate(localized("TitleFinishPageInstaller"), {v.getCollection().getPluginName()}),
          s.getTitleTextPosRect(), s.getTitleTextFont());
    record("PageFinish", "generate", "buttons");
    button(localized("ButtonClose"), s.getButtonPos1Rect(), "closeClicked:");
    return finishPage("PageFinish");
}

}  // namespace orvane::installer
