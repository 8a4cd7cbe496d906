/*
 * Copies the exception being handled to the heap for another thread. The base clone and throwThis
 * copy just the description, hence their asserts that the object is exactly an Exception.
 */
#include "common/libs/stdlib/util/Exception.h"

#include <typeinfo>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {

Exception* Exception::clone() const {
    LUMO_ASSERT(typeid(*this) == typeid(Exception));
    return new Exception(_description);
}

void Exception::throwThis() {
    LUMO_ASSERT(typeid(*this) == typeid(Exception));
    throw Exception(_description);
}

Exception* cloneCurrentException() {
    try {
        // Rethrowing recovers the dynamic type for the handlers below; outside a catch block this
        // would terminate the program.
        throw;
    } catch (const Exception& e) {
        return e.clone();
    } catch (const std::exception& e) {
        return new Exception(e.what());
    } catch (...) {
        return new Exception();
    }
}

}  // namespace lumo
