#pragma once

namespace lumo::memory {

// A part of the program that can give memory back when an allocation fails. While at least one
// handler exists, the chain's own function is the process's new-handler: a failed operator new
// asks every handler, newest first, and is retried when one of them released memory.
class NewHandler {
public:
    // Registers the handler. With `continueOnFailure`, a handler that cannot help (throws
    // std::bad_alloc) lets the chain go on with the others instead of ending it.
    explicit NewHandler(bool continueOnFailure);
    virtual ~NewHandler();
    NewHandler(const NewHandler&) = delete;
    NewHandler& operator=(const NewHandler&) = delete;

    // Returns when memory was released; throws std::bad_alloc when none could be. Runs with the
    // chain's mutex held: it must neither create nor destroy a handler nor call callHandlers.
    virtual void handleOutOfMemory() = 0;

    // Runs the chain once; true when some handler released memory.
    static bool callHandlers();

    // Called when the chain fails; none by default.
    static void setOutOfMemoryCallback(void (*callback)());

private:
    bool _continueOnFailure;

    static void ownHandler();
    static bool runChain();
};

}  // namespace lumo::memory
