// The program's title, slug and version.
#include "identity/program_identity.h"

#include "model/catalogue.h"
#include "orvane/model_id.h"

namespace qorvel {

std::string app_title_for(const std::string* model_display) {
    std::string title = "QORVEL";
    if (model_display) {
        title += ' ';
        title += *model_display;
    }
    return title;
}

namespace {

std::string read_app_title() {
    try {
        const auto& rows = catalogue_rows();
        const IndexModel* row = find_catalogue_row(rows, orvane::kModelId);
        return app_title_for(row ? &row->display : nullptr);
    } catch (...) {
        return app_title_for(nullptr);
    }
}

}  // namespace

const std::string& app_title() {
    // Computed once so that a crash handler reads a ready text.
    static const std::string title = read_app_title();
    return title;
}

std::string_view app_slug() { return "qorvel-orvane"; }

}  // namespace qorvel
