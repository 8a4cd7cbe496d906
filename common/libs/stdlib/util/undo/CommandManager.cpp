#include "common/libs/stdlib/util/undo/CommandManager.h"

#include <memory>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/util/undo/CommandFactory.h"

namespace lumo::util {

namespace {

typedef lumo::text::FastString<char> String;

String attributeName(const char* name) {
    return String(name, lumo::text::MrmStatic);
}

}  // namespace

CommandManager::CommandManager() {
    _cmdGroupStack.push_back(this);
}

CommandManager::~CommandManager() {
    for (size_t i = 1; i < _cmdGroupStack.size(); ++i) {
        delete _cmdGroupStack[i];
    }
    for (ICommand* command : _pendingCommands) {
        delete command;
    }
}

void CommandManager::execute_it(ICommand* command) {
    std::unique_ptr<ICommand> owned(command);
    if (owned->isEmpty() || _undoing || _redoing) {
        return;
    }
    _pendingCommands.push_back(owned.release());
    if (_executing) {
        LUMO_LOGF(DEBUG, " recursive execute_it() ");
        return;
    }
    _executing = true;
    if (_offsetRedo != _cmdList.size()) {
        _cmdList.resize(_offsetRedo);
        canRedoChanged.emit(false);
    }
    if (!groupOpen() && _offsetRedo == 0) {
        canUndoChanged.emit(true);
    }
    while (!_pendingCommands.empty()) {
        std::unique_ptr<ICommand> next(_pendingCommands.back());
        _pendingCommands.pop_back();
        try {
            next->execute();
        } catch (...) {
            _executing = false;
            throw;
        }
        _cmdGroupStack.back()->addCommand(next.release());
        _offsetRedo = _cmdList.size();
    }
    _executing = false;
    if (!groupOpen()) {
        commandExecuted.emit();
    }
}

void CommandManager::undo() {
    if (_offsetRedo == 0) {
        LUMO_FAIL("_offsetRedo != _cmdList.begin()");
        return;
    }
    _undoing = true;
    if (_offsetRedo == _cmdList.size()) {
        canRedoChanged.emit(true);
    }
    --_offsetRedo;
    if (_offsetRedo == 0) {
        canUndoChanged.emit(false);
    }
    if (!groupOpen()) {
        disableMerge();
    }
    ICommand* command = _cmdList[_offsetRedo].get();
    try {
        command->undo();
    } catch (...) {
        _undoing = false;
        throw;
    }
    _undoing = false;
    commandUndone.emit();
}

void CommandManager::redo() {
    if (_offsetRedo == _cmdList.size()) {
        LUMO_FAIL("_offsetRedo != _cmdList.end()");
        return;
    }
    _redoing = true;
    if (_offsetRedo == 0) {
        canUndoChanged.emit(true);
    }
    ICommand* command = _cmdList[_offsetRedo].get();
    ++_offsetRedo;
    if (_offsetRedo == _cmdList.size()) {
        canRedoChanged.emit(false);
    }
    try {
        command->redo();
    } catch (...) {
        _redoing = false;
        throw;
    }
    _redoing = false;
    commandRedone.emit();
}

ICommand* CommandManager::commandAt(size_t index) const {
    if (!(index < _cmdList.size())) {
        LUMO_FAIL("index < _cmdList.size()");
        return nullptr;
    }
    return _cmdList[index].get();
}

void CommandManager::beginCommandGroup() {
    if (isUndoingOrRedoing()) {
        return;
    }
    _cmdGroupStack.push_back(new CommandGroup());
}

void CommandManager::endCommandGroup(const String& description, bool takeFirstDescription) {
    if (isUndoingOrRedoing()) {
        return;
    }
    if (!groupOpen()) {
        LUMO_FAIL("_cmdGroupStack.size() > 1");
        if (!description.empty()) {
            LUMO_LOGF(DEBUG,
                      "endCommandGroup without beginCommandGroup. Stacksize: %* : "
                      "CommandDescription %* ") %
                _cmdGroupStack.size() % description;
        }
        LUMO_LOGF(WARNING, "endCommandGroup without beginCommandGroup");
        return;
    }
    std::unique_ptr<CommandGroup> group(_cmdGroupStack.back());
    _cmdGroupStack.pop_back();
    if (group->hasNoCommands()) {
        LUMO_LOGF(DEBUG,
                  "CommandManager::endCommandGroup: command group is empty : Stacksize: %*") %
            _cmdGroupStack.size();
        return;
    }
    if (!groupOpen() && _offsetRedo == 0) {
        canUndoChanged.emit(true);
    }
    if (!description.empty()) {
        group->setDescription(description);
    } else {
        group->setDescription(takeFirstDescription ? group->_cmdList.front()->description()
                                                   : group->_cmdList.back()->description());
    }
    _cmdGroupStack.back()->addCommand(group.release());
    if (!groupOpen()) {
        _offsetRedo = _cmdList.size();
        commandExecuted.emit();
    }
}

void CommandManager::cancelCommandGroup() {
    if (!groupOpen()) {
        LUMO_FAIL("_cmdGroupStack.size() > 1");
        return;
    }
    std::unique_ptr<CommandGroup> group(_cmdGroupStack.back());
    _cmdGroupStack.pop_back();
    // The changes the undo makes are the cancel itself: nothing records them, least of all
    // into the group being undone.
    _undoing = true;
    try {
        group->undo();
    } catch (...) {
        _undoing = false;
        throw;
    }
    _undoing = false;
}

void CommandManager::preventMerge() {
    if (!groupOpen()) {
        disableMerge();
    }
}

void CommandManager::enqueueCommand(ICommand* command) {
    _pendingCommands.push_back(command);
}

void CommandManager::clear() {
    _cmdList.clear();
    _offsetRedo = 0;
    canUndoChanged.emit(false);
    canRedoChanged.emit(false);
}

void CommandManager::serializeCommandManager(lumo::xml::XmlDocumentRapid::NodeIterator node,
                                             const SerializationContext* context,
                                             CommandFactory& factory) {
    if (groupOpen() || !_pendingCommands.empty()) {
        LUMO_FAIL("false");
        throw lumo::xml::XmlException(std::string(
            "CommandManager::serializeCommandManager: CannotCannot serialize command manager due "
            "to non-empty group/recursice stack."));
    }
    lumo::xml::XmlDocumentRapid::NodeIterator list = node.appendChild(attributeName("cmdList"));
    for (const std::unique_ptr<ICommand>& command : _cmdList) {
        writeCommand(list, *command, context, factory);
    }
    node.appendAttribute(attributeName("offsetRedo"), static_cast<int>(_offsetRedo));
    node.appendAttribute(attributeName("cmdDescription"), _description);
    node.appendAttribute(attributeName("mergeEnabled"), _mergeEnabled ? 1 : 0);
    node.appendAttribute(attributeName("undoing"), _undoing ? 1 : 0);
    node.appendAttribute(attributeName("redoing"), _redoing ? 1 : 0);
    node.appendAttribute(attributeName("recursiveCallFlag"), _recursiveCallFlag ? 1 : 0);
}

void CommandManager::deserializeCommandManager(lumo::xml::XmlDocumentRapid::NodeIterator node,
                                               const SerializationContext* context,
                                               CommandFactory& factory) {
    const auto required = [&node](const char* name) {
        return node.findAttributeChecked(attributeName(name));
    };
    const int merge = required("mergeEnabled").valueInt();
    // Whether an undo or a redo is under way belongs to the session that wrote the history: the
    // values are checked, but a loaded history is never in the middle of one.
    required("undoing").valueInt();
    required("redoing").valueInt();
    const int recursive = required("recursiveCallFlag").valueInt();
    const String description = required("cmdDescription").value();
    const int offset = required("offsetRedo").valueInt();

    lumo::xml::XmlDocumentRapid::NodeIterator list = node.beginChildren();
    while (list.valid() && !(list.name() == "cmdList")) {
        ++list;
    }
    if (!list.valid()) {
        throw lumo::xml::XmlException(
            std::string("unnamednamespace::CommandManager Cannot find node cmdList"));
    }
    CommandList commands = readCommands(list, context, factory);
    // The redo position must stand inside the list it was written with.
    if (offset < 0 || static_cast<size_t>(offset) > commands.size()) {
        throw lumo::xml::XmlException(std::string("offsetRedo is outside the command list"));
    }

    _mergeEnabled = merge == 1;
    _undoing = false;
    _redoing = false;
    _recursiveCallFlag = recursive == 1;
    _description = description;
    _cmdList = std::move(commands);
    _offsetRedo = static_cast<size_t>(offset);
}

}  // namespace lumo::util
