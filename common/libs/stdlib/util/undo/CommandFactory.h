#pragma once

#include <map>
#include <typeindex>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/undo/ICommand.h"

namespace lumo::util {

// Numbers the command classes of a history: a class's id is the position of its creating
// function, so a history reads back through a factory whose classes were registered in the
// same order.
class CommandFactory {
public:
    virtual ~CommandFactory() = default;

    template <class Command>
    int registerClass() {
        return registerClass(typeid(Command), Function0<ICommand*>([] {
                                 return static_cast<ICommand*>(new Command());
                             }));
    }
    int registerClass(const std::type_info& type, const Function0<ICommand*>& create);

    // Both throw XmlException for a class or an id that was never registered: an id read from
    // a file is outside input.
    int classId(const ICommand& command) const;
    ICommand* createCommand(int id) const;

private:
    std::map<std::type_index, int> _classIds;
    std::vector<Function0<ICommand*>> _factoryFunctions;
};

}  // namespace lumo::util
