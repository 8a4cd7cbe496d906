#include "plugin/stenway/controls/DialogBase.h"

#include "plugin/stenway/controls/art/DlgBaseLogoSmall.xpm"

namespace stenway {

wxBitmap DialogBase::LogoSmall() {
    static const wxBitmap logo(DlgBaseLogoSmall_xpm);
    return logo;
}

}  // namespace stenway
