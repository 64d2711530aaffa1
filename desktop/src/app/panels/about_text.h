// The sentences of the About box that depend on what the program carries:
// the count of models and capabilities, and the renderer line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/catalogue.h"
#include "renderer/renderer_code.h"

namespace qorvel {

// Who makes the program, for the About box.
inline constexpr std::string_view kMakerWebAddress = "https://qorvel.example";
inline constexpr std::string_view kMakerContact = "hello@qorvel.example";

// One catalogue row: "{caps} capabilities in {topics} topics (model version
// {version}). The app with every QORVEL model is at {web}."; otherwise
// "{rows} models, {caps} capabilities.". Capability counts use commas.
std::string model_count_text(std::span<const IndexModel> rows);

// "Drawn with {long name of the current renderer} ({short name of the
// App's renderer})."
std::string drawn_with_text(RendererCode current, RendererCode app_renderer);

}  // namespace qorvel
