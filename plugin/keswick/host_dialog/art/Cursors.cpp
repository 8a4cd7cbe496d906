#include "plugin/keswick/host_dialog/art/Cursors.h"

#include "plugin/keswick/host_dialog/art/CursorAddCP.xpm"
#include "plugin/keswick/host_dialog/art/CursorPin.xpm"
#include "plugin/keswick/host_dialog/art/CursorPipette.xpm"
