#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/gui/MessageDialog.h"

namespace lumo::plugin_common {

class SplashScreenDialogView;

// The product's about box as its callers see it: it takes its view from the product's
// factory, sets it up, and shows it until a click closes it.
class SplashScreenDialog {
public:
    explicit SplashScreenDialog(const WindowFactory& windowFactory);
    SplashScreenDialog(const SplashScreenDialog&) = delete;
    SplashScreenDialog& operator=(const SplashScreenDialog&) = delete;
    ~SplashScreenDialog();

    // The window's result: 1 after the closing click; 0 without a view.
    int show();
    SplashScreenDialogView* view() const { return _view.get(); }

private:
    util::SharedPtr<SplashScreenDialogView> _view;
};

}  // namespace lumo::plugin_common
