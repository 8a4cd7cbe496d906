#pragma once

// Shows again the cursor of the product's window under the mouse, which a
// host may have replaced while it served a call (its advance-state call in
// particular). Main thread only; elsewhere it does nothing.
void wxResetCursor();
