// A headless ImGui context whose atlas holds the formula fonts at one pixel
// per point, for laying formulas out and painting them in tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fonts/font_book.h"
#include "headless_imgui.h"
#include "qo/json/json_reader.h"
#include "math/math_box.h"
#include "math/math_fonts.h"
#include "math/math_layout.h"

namespace qorvel::testing {

class MathFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        start_headless_imgui();
        book_ = new FontBook;
        want_math_fonts(*book_);
        book_->rebuild(*ImGui::GetIO().Fonts, 1.0f);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    static void TearDownTestSuite() {
        delete book_;
        book_ = nullptr;
        ImGui::DestroyContext();
    }

    static qo::json::Value tree(std::string_view json) { return *qo::json::parse_json(json); }

    MathContext context() const { return {book_, IM_COL32(1, 2, 3, 255), IM_COL32(4, 5, 6, 255)}; }

    MathBox lay(std::string_view json, float size = 20, bool display = true, float base = 0) const {
        return layout_math_node(context(), tree(json), {size, base > 0 ? base : size, display});
    }

    // The width of a single run in the maths font.
    float run_width(std::string_view text, FontFamily family = FontFamily::math, float size = 20) const {
        return layout_math_text(book_, text, family, size, 0).width;
    }

    static inline FontBook* book_ = nullptr;
};

template <class T>
std::vector<const T*> items_of(const MathBox& box) {
    std::vector<const T*> found;
    for (const MathItem& item : box.items) {
        if (const T* t = std::get_if<T>(&item)) found.push_back(t);
    }
    return found;
}

// Of a temporary box: copies that outlive it.
template <class T>
std::vector<std::shared_ptr<const T>> items_of(MathBox&& box) {
    std::vector<std::shared_ptr<const T>> found;
    for (const MathItem& item : box.items) {
        if (const T* t = std::get_if<T>(&item)) found.push_back(std::make_shared<const T>(*t));
    }
    return found;
}

}  // namespace qorvel::testing
