#pragma once

namespace lumo::gui {

// Implemented by widgets that can select all of their content; found by a type test.
class ISelectAll {
public:
    virtual ~ISelectAll() = default;
    virtual void selectAll() {}
    virtual bool canSelectAll() { return false; }
    virtual void deselect() {}
    virtual bool canDeselect() { return false; }
};

// Implemented by widgets that take part in the clipboard commands; found by a type test.
class ICutCopyPaste {
public:
    virtual ~ICutCopyPaste() = default;
    virtual void cut() {}
    virtual void copy() {}
    virtual void paste() {}
    virtual bool canCut() { return false; }
    virtual bool canCopy() { return false; }
    virtual bool canPaste() { return false; }
};

// Implemented by widgets that delete their selection; found by a type test.
class IDelete {
public:
    virtual ~IDelete() = default;
    virtual void deleteSelection() {}
    virtual bool canDelete() { return false; }
};

}  // namespace lumo::gui
