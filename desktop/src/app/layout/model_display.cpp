// The carried model's catalogue row as the window shows it.
#include "app/layout/model_display.h"

#include "orvane/model_id.h"

namespace qorvel {

const IndexModel* model_row() { return find_catalogue_row(catalogue_rows(), orvane::kModelId); }

const std::string* model_display_name() {
    const IndexModel* row = model_row();
    return row ? &row->display : nullptr;
}

}  // namespace qorvel
