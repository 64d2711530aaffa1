// Laying out and painting the largest formula of the built-in manifest, as
// the explanation pane does every frame it shows it.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include "math/formula_lines.h"
#include "math/math_fonts.h"
#include "math/math_paint.h"
#include "model/manifest_shelf.h"
#include "model/math_node_check.h"

namespace {

using namespace qorvel;

struct Atlas {
    Atlas() {
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        want_math_fonts(book);
        book.rebuild(*ImGui::GetIO().Fonts, 1.0f);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    FontBook book;
};

Atlas& atlas() {
    static Atlas shared;
    return shared;
}

// The manifest formula with the widest layout at 21 points.
const qo::json::Value& largest_formula(std::string& key) {
    static qo::json::Value largest;
    static std::string largest_key;
    if (largest_key.empty()) {
        float widest = 0;
        for (const auto& [cap_key, cap] : manifest_for("orvane")->caps) {
            if (!cap.math || !check_math_node(*cap.math)) continue;
            const auto size = measure_formula(atlas().book, *cap.math, 21);
            if (size && (*size)[0] > widest) widest = (*size)[0], largest = *cap.math, largest_key = cap_key;
        }
    }
    key = largest_key;
    return largest;
}

void BM_LargestFormulaLaidOutAndPainted(benchmark::State& state) {
    std::string key;
    const qo::json::Value& formula = largest_formula(key);
    state.SetLabel(key);
    ImDrawList list(ImGui::GetDrawListSharedData());
    for (auto _ : state) {
        list._ResetForNewFrame();
        list.PushClipRect({0, 0}, {4000, 4000});
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        // The pane's room at a 1280-point window: lines broken and shrunk as needed.
        const auto lines = formula_lines(atlas().book, IM_COL32_WHITE, formula, 480);
        float y = 0;
        for (const MathBox& line : lines) {
            paint_math_items(list, {10, y + 2 + line.ascent}, 1.0f, line, IM_COL32_WHITE);
            y += line.ascent + line.descent + 8;
        }
        benchmark::DoNotOptimize(list.VtxBuffer.Data);
    }
}
BENCHMARK(BM_LargestFormulaLaidOutAndPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
