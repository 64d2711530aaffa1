// The procedures' Newick reader. A node is the Tuple (name, length or None,
// children List); leaves have no children.
#pragma once

#include "py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// The Tuple (root, leaves): the root node and the leaf names in text order.
PyResult parse_newick(const PyValue& tree);

}  // namespace orvane
