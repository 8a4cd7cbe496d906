#pragma once

namespace lumo::guiext {

// Lets the texture map's full-resolution loads on the GUI thread run on a worker of the
// process's blocking performer while the GUI thread shows the "Loading Texture" dialog; the
// worker's progress reaches the dialog on the GUI thread. Without a registered performer at
// the time of a load, the load runs in place.
void installTextureLoadPerformer();
void removeTextureLoadPerformer();

}  // namespace lumo::guiext
