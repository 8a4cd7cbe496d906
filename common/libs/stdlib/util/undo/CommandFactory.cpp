#include "common/libs/stdlib/util/undo/CommandFactory.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo::util {

int CommandFactory::registerClass(const std::type_info& type, const Function0<ICommand*>& create) {
    const auto known = _classIds.find(std::type_index(type));
    if (known != _classIds.end()) {
        return known->second;
    }
    const int id = static_cast<int>(_factoryFunctions.size());
    _classIds[std::type_index(type)] = id;
    _factoryFunctions.push_back(create);
    return id;
}

int CommandFactory::classId(const ICommand& command) const {
    const auto it = _classIds.find(std::type_index(typeid(command)));
    if (it == _classIds.end()) {
        LUMO_FAIL("it != _classIds.end()");
        throw lumo::xml::XmlException(std::string("Command class is not registered"));
    }
    return it->second;
}

ICommand* CommandFactory::createCommand(int id) const {
    if (!(id >= 0 && id < static_cast<int>(_factoryFunctions.size()))) {
        LUMO_FAIL("id < static_cast<int>(_factoryFunctions.size())");
        throw lumo::xml::XmlException("Unknown command class id " + lumo::text::itostr(id, 10));
    }
    ICommand* command = _factoryFunctions[static_cast<size_t>(id)]();
    if (!command) {
        throw lumo::xml::XmlException("Command class " + lumo::text::itostr(id, 10) +
                                      " could not be created");
    }
    return command;
}

}  // namespace lumo::util
