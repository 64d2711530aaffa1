// A capability row's hidden option value.
#include "orvane/runner/capability_row.h"

#include <vector>

namespace orvane {

// Builds a fresh runtime value from the option's plain fields, picked by kind; the replay passes
// it as the default when it looks the option up.
qo::PyValue HiddenOption::value() const {
    switch (kind) {
        case Kind::Bool: return qo::PyValue::from_bool(flag);
        case Kind::Text: return qo::PyValue::new_str(text);
        case Kind::TextTuple: {
            std::vector<qo::PyValue> items;
            // The tuple keeps the order of the names in the text.
            for (std::string_view item : NameList(text)) items.push_back(qo::PyValue::new_str(item));
            return qo::PyValue::new_tuple(std::move(items));
        }
        case Kind::None: break;
    }
    return qo::PyValue::none();
}

}  // namespace orvane
