#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtermodule/Parameter.h"

namespace lumo::filtermodule {

// A widget's hold on the parameter it edits: the connections it made to the parameter's
// signals and a check that the parameter still lives. A parameter destroyed before its widget
// (a panel that outlives its module) takes its signals and their slots along; the binding then
// forgets the connections and answers null, so the widget neither writes nor signals into it.
class ParameterBinding {
public:
    ParameterBinding() = default;
    ~ParameterBinding() { release(); }
    ParameterBinding(const ParameterBinding&) = delete;
    ParameterBinding& operator=(const ParameterBinding&) = delete;

    // Releases the parameter held before.
    void bind(ParameterBase* parameter);
    // Null when none is bound or the bound one is gone.
    ParameterBase* get() const;
    template <class T>
    Parameter<T>* as() const {
        return dynamic_cast<Parameter<T>*>(get());
    }
    // Keeps a connection to a signal of the parameter or of its value.
    void keep(const lumo::util::Connection& connection) { _connections.push_back(connection); }
    // Disconnects while the parameter lives, else only forgets.
    void release();

    // The gesture signals and the value text, while the parameter lives.
    void changeStarted() const;
    void changeCommitted() const;
    void changeCancelled() const;
    void setValueText(const String& text) const;

private:
    ParameterBase* _parameter = nullptr;
    lumo::util::WeakSharedPtr<int> _lifetime;
    std::vector<lumo::util::Connection> _connections;
};

}  // namespace lumo::filtermodule
