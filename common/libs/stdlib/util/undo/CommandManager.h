#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/undo/CommandGroup.h"

namespace lumo::util {

// The undo history of one image: the recorded commands, the position between done and undone
// ones, the open command groups and the commands handed over while another one runs. Main
// thread only; observers and commands may call back into it on that thread.
class CommandManager : public CommandGroup {
public:
    CommandManager();
    ~CommandManager() override;

    // Takes ownership; runs the command and records it, folding it into the last one where
    // that one accepts it. Ignored (and the command destroyed) while undoing or redoing.
    void execute_it(ICommand* command);
    void undo() override;
    void redo() override;
    bool canUndo() const { return _offsetRedo != 0; }
    bool canRedo() const { return _offsetRedo != _cmdList.size(); }
    size_t numCommands() const { return _cmdList.size(); }
    size_t redoOffset() const { return _offsetRedo; }
    ICommand* commandAt(size_t index) const;

    void beginCommandGroup();
    void endCommandGroup(const lumo::text::FastString<char>& description,
                         bool takeFirstDescription = false);
    // Undoes and drops the innermost open group.
    void cancelCommandGroup();
    void preventMerge();
    bool isUndoing() const { return _undoing; }
    bool isRedoing() const { return _redoing; }
    bool isUndoingOrRedoing() const { return _undoing || _redoing; }
    // Takes ownership; the command runs within the next execute_it, after that call's own.
    void enqueueCommand(ICommand* command);
    void clear();

    // Writes the history into `node`; throws XmlException while a group is open or a command
    // is pending.
    void serializeCommandManager(lumo::xml::XmlDocumentRapid::NodeIterator node,
                                 const SerializationContext* context, CommandFactory& factory);
    // Replaces the history by the one in `node`, or throws XmlException and keeps the present
    // one when the element is incomplete or inconsistent.
    void deserializeCommandManager(lumo::xml::XmlDocumentRapid::NodeIterator node,
                                   const SerializationContext* context, CommandFactory& factory);

    Signal0 commandExecuted;
    Signal0 commandUndone;
    Signal0 commandRedone;
    Signal1<bool> canUndoChanged;
    Signal1<bool> canRedoChanged;

private:
    bool groupOpen() const { return _cmdGroupStack.size() > 1; }

    size_t _offsetRedo = 0;
    // The manager at the bottom, then the open groups, which the stack owns.
    std::vector<CommandGroup*> _cmdGroupStack;
    std::deque<ICommand*> _pendingCommands;
    bool _executing = false;
    bool _undoing = false;
    bool _redoing = false;
    bool _recursiveCallFlag = false;
};

}  // namespace lumo::util
