#pragma once

#include <boost/any.hpp>
#include <map>
#include <vector>

#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"

namespace lumo {
namespace plugin_common {

// Group names in the order they were added and one property map per group,
// at the same index. Property names sort by FastString's signed-byte order.
struct Configuration::Intern {
    typedef std::map<String, boost::any> Properties;

    std::vector<String> _groups;
    std::vector<Properties> _groupsPropertyLists;
};

}  // namespace plugin_common
}  // namespace lumo
