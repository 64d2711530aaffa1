// Which page the window shows: the start screen, a model's page, or a
// capability's page with its form, answer and figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/app_message.h"
#include "compute/computed_answer.h"
#include "orvane/lib/domain_entry.h"
#include "model/capability_form.h"
#include "model/manifest.h"

namespace qorvel {

struct CapabilityPage {
    std::string key;
    std::string title;
    std::string topic;
    CapabilityForm form;
    std::vector<FigureSlot> figures;
    std::optional<ComputedAnswer> answer;
    std::optional<std::string> revealed_input;  // left by "set" for the inputs pane
    const orvane::DomainEntry* model = nullptr;
    const CapData* manifest_entry = nullptr;  // none when the manifest lacks the key
    std::size_t selected_figure = 0;
    bool computing = false;
    bool edited = false;
    std::uint8_t tab = 0;       // narrow layout: 0 inputs, 1 figures, 2 explanation
    std::uint8_t wide_tab = 0;  // wide layout's shared area: 0 figures, 1 explanation
};

struct HomeView {};
struct ModelView {
    std::string model;
};
struct CapabilityView {
    CapabilityPage page;
};

using View = std::variant<HomeView, ModelView, CapabilityView>;

// The open capability page, or null.
inline CapabilityPage* capability_page(View& view) {
    auto* shown = std::get_if<CapabilityView>(&view);
    return shown ? &shown->page : nullptr;
}
inline const CapabilityPage* capability_page(const View& view) {
    const auto* shown = std::get_if<CapabilityView>(&view);
    return shown ? &shown->page : nullptr;
}

}  // namespace qorvel
