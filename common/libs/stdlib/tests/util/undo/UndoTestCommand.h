/*
 * Records the life of undo commands so that tests can compare the sequence of calls with an
 * expected log. The public calls funnel into write, which appends one line to a vector owned by
 * the test. That vector is shared by the commands given it and must outlive them, because
 * destruction is logged too. Merging is decided by canMerge and then carried out by merge, which
 * relies on that decision having been made first.
 */
#pragma once

#include <string>
#include <vector>

#include "common/libs/stdlib/util/undo/ICommand.h"

namespace lumo::util::undotest {

typedef lumo::text::FastString<char> String;

// A command that writes its calls to a log as "execute a", "undo a", "redo a", "merge a+b" and
// "delete a". Commands of one merge key fold together.
class LoggedCommand : public ICommand {
public:
    // Leaves the log null, so write does nothing; deserialize can then fill in the label and key.
    LoggedCommand() = default;
    // The default key -1 keeps a command from merging, since canMerge asks for a key of at least
    // 0.
    LoggedCommand(std::vector<std::string>* log, const std::string& label, int mergeKey = -1,
                  bool empty = false)
        : _log(log), _label(label), _mergeKey(mergeKey), _empty(empty) {}
    ~LoggedCommand() override { write("delete"); }

    void execute() override { write("execute"); }
    void undo() override { write("undo"); }
    void redo() override { write("redo"); }
    bool canMerge(const ICommand& next) const override {
        // The cast gives null for another command type, which canMerge answers with false instead
        // of reading a foreign key.
        const auto* other = dynamic_cast<const LoggedCommand*>(&next);
        return other && _mergeKey >= 0 && other->_mergeKey == _mergeKey;
    }
    void merge(const ICommand& next) override {
        // The static_cast is valid only for a command that canMerge accepted. Only the log
        // changes: a and b give "merge a+b", and the label stays "a".
        write("merge", "+" + static_cast<const LoggedCommand&>(next)._label);
    }
    bool isEmpty() const override { return _empty; }
    String description() const override { return String(_label); }
    void serialize(lumo::xml::XmlDocumentRapid::NodeIterator node, const SerializationContext*,
                   CommandFactory&) const override {
        node.appendAttribute(String("label"), String(_label));
    }
    void deserialize(lumo::xml::XmlDocumentRapid::NodeIterator node, const SerializationContext*,
                     CommandFactory&) override {
        const String label = node.findAttributeChecked(String("label")).value();
        _label = std::string(label.data(), label.length());
        const lumo::xml::XmlDocumentRapid::AttributeIterator key =
            node.findAttribute(String("key"));
        // Without a key attribute the command goes back to -1 and does not merge.
        _mergeKey = key.valid() ? key.valueInt() : -1;
    }

    const std::string& label() const { return _label; }

private:
    void write(const char* what, const std::string& suffix = std::string()) {
        if (_log) {
            _log->push_back(std::string(what) + " " + _label + suffix);
        }
    }

    std::vector<std::string>* _log = nullptr;
    std::string _label;
    int _mergeKey = -1;
    bool _empty = false;
};

}  // namespace lumo::util::undotest
