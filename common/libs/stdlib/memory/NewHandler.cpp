/*
 * Shares one process-wide new-handler among a list of registered objects. The first registration
 * installs ownHandler and saves the handler it replaced in s_former; removing the last object puts
 * that one back. ownHandler, entered from a failed operator new, and callHandlers, called
 * directly, both hold the mutex while they go through runChain.
 */
#include "common/libs/stdlib/memory/NewHandler.h"

#include <algorithm>
#include <new>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::memory {

namespace {

// Never destroyed, so that handlers that go at process exit still find it.
thread::Mutex& handlerMutex() {
    static thread::Mutex* s_handlerMutex = new thread::Mutex;
    return *s_handlerMutex;
}

std::vector<NewHandler*>& handlers() {
    static std::vector<NewHandler*>* s_handlers = new std::vector<NewHandler*>;
    return *s_handlers;
}

std::new_handler s_former = nullptr;
void (*s_outOfMemoryCallback)() = nullptr;

}  // namespace

NewHandler::NewHandler(bool continueOnFailure) : _continueOnFailure(continueOnFailure) {
    thread::ScopedLock<thread::Mutex> guard(handlerMutex());
    if (handlers().empty()) {
        s_former = std::set_new_handler(&NewHandler::ownHandler);
    }
    handlers().push_back(this);
}

NewHandler::~NewHandler() {
    thread::ScopedLock<thread::Mutex> guard(handlerMutex());
    std::vector<NewHandler*>& list = handlers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty()) {
        std::set_new_handler(s_former);
        s_former = nullptr;
    }
}

bool NewHandler::callHandlers() {
    thread::ScopedLock<thread::Mutex> guard(handlerMutex());
    try {
        return runChain();
    } catch (const std::bad_alloc&) {
        // A chain ended by a handler's exception reaches direct callers as false.
        return false;
    }
}

void NewHandler::setOutOfMemoryCallback(void (*callback)()) {
    s_outOfMemoryCallback = callback;
}

// Returning makes operator new try again, so this returns after a success or once the former
// handler has returned; with neither, std::bad_alloc ends the allocation.
void NewHandler::ownHandler() {
    thread::ScopedLock<thread::Mutex> guard(handlerMutex());
    if (runChain()) {
        return;
    }
    if (s_former) {
        s_former();
        return;
    }
    throw std::bad_alloc();
}

bool NewHandler::runChain() {
    const std::vector<NewHandler*>& list = handlers();
    if (list.empty()) {
        LUMO_FAIL("false");
        return false;
    }

    // An allocation that fails inside a handler goes to the former handler, not back here.
    struct FormerInstalled {
        FormerInstalled() {
            std::new_handler handler = std::set_new_handler(s_former);
            LUMO_ASSERT(handler == ownHandler);
        }
        // Runs also when an exception leaves the chain, so ownHandler is back in place either way.
        ~FormerInstalled() {
            std::new_handler handler = std::set_new_handler(&NewHandler::ownHandler);
            LUMO_ASSERT(handler == s_former);
        }
    } formerInstalled;

    bool succeeded = false;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        try {
            (*it)->handleOutOfMemory();
            succeeded = true;
        } catch (const std::bad_alloc&) {
            // Without _continueOnFailure the chain ends here: the callback runs, and the rethrown
            // exception passes through ownHandler without s_former being asked.
            if (!(*it)->_continueOnFailure) {
                if (s_outOfMemoryCallback) {
                    s_outOfMemoryCallback();
                }
                throw;
            }
        }
    }
    // Reached without success when every handler threw but let the chain go on.
    if (!succeeded && s_outOfMemoryCallback) {
        s_outOfMemoryCallback();
    }
    return succeeded;
}

}  // namespace lumo::memory
