#pragma once

namespace lumo::plugin_common {

class OnImageControlFactory;

// What a product makes for the window's parts on request. The on-image control factory is made
// anew for each request; the caller deletes it.
class BaseFactory {
public:
    virtual ~BaseFactory() = default;
    virtual OnImageControlFactory* createOnImageControlFactory() = 0;
};

}  // namespace lumo::plugin_common
