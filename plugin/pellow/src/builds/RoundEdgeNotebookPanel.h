#pragma once

#include "classic/panels/RoundEdgeNotebook.h"

namespace pellow {

// Pellow 2's notebook panel with rounded tabs: the shared panel with a call that lays out
// its notebook again.
class RoundEdgeNotebookPanel : public ::RoundEdgeNotebookPanel {
public:
    using ::RoundEdgeNotebookPanel::RoundEdgeNotebookPanel;

    // Lays the notebook out again (not a repaint: wxWindow::Refresh stays reachable
    // through the window's own type).
    void Refresh() { GetNotebook()->Layout(); }
};

}  // namespace pellow
