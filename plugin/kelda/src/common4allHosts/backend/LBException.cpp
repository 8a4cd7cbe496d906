/*
 * Carries library result codes through exceptions and back: the constructor keeps the number
 * beside its decimal text, and runGuarded maps whatever the work throws to a code.
 */
#include "plugin/kelda/src/common4allHosts/backend/LBException.h"

#include <new>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::lbwrap {

LBException::LBException(int32_t c)
    : CloneableException<LBException>("lbException"), code(c), _text(std::to_string(c)) {}

int32_t runGuarded(const util::Function0<void>& work) {
    // The order of the handlers matters: std::bad_alloc derives from std::exception, so behind
    // that handler it would answer 3 instead of 5.
    try {
        work();
        return 0;
    } catch (const LBException& e) {
        LUMO_LOGF(ERROR, "lbwrap::LBException caught! (error code = %*)") % e.code;
        return e.code;
    } catch (const std::bad_alloc&) {
        LUMO_LOGF(ERROR, "std::bad_alloc caught!");
        return 5;
    } catch (const std::exception& e) {
        LUMO_LOGF(ERROR, "std::exception caught! (message = %*)") % e.what();
        return 3;
    } catch (...) {
        LUMO_LOGF(ERROR, "Unexpected exception caught! ");
        return 3;
    }
}

}  // namespace lumo::lbwrap
