#pragma once

class wxString;

// The two sides of a notebook and its page selector (a tab strip or a combo
// box beside it). They know each other only through these interfaces: the
// notebook tells the selector what to show, the selector tells the notebook
// what the user chose. Neither side owns the other; either may be destroyed
// through its interface.

// The notebook's side, called by a selector when the user has chosen entry
// `index`. The notebook ignores the current and invalid indices; it may
// answer a vetoed change with NBCtrlISelectPage on the selector.
class NotebookInterface {
public:
    virtual ~NotebookInterface() = default;
    virtual void NBISelectPage(int index) = 0;
};

// The selector's side. It never calls back into the notebook from these.
class NotebookControlInterface {
public:
    virtual ~NotebookControlInterface() = default;
    // Shows entry `index` as the selected one.
    virtual void NBCtrlISelectPage(int index) = 0;
    // Appends an entry without selecting it.
    virtual void NBCtrlIAddPage(const wxString& label) = 0;
    // Remembers the notebook to be told of the user's choices.
    virtual void NBCtrlISetNotebook(NotebookInterface* notebook) = 0;
};
