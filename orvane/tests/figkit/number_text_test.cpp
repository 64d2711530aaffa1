// Number texts of figures, path data, triangle points and number lists as
// JSON for re-runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "orvane/figkit/point_helpers.h"
#include "qo/json/json_writer.h"

namespace orvane::figkit {
namespace {

// Checks how numbers become text for figures and for JSON, and how points are mixed and written as
// path data. Whole values below a billion ignore the digit count, so 999999999 is written in full,
// while others are rounded to that many significant digits. Negative zero loses its sign.
TEST(FigkitNumberText, WholeBelowABillionElseSignificantDigits) {
    struct Case {
        double x;
        unsigned digits;
        const char* text;
    };
    const Case cases[] = {
        {3.0, 4, "3"},
        {-0.0, 4, "0"},
        {-12.0, 4, "-12"},
        {999999999.0, 6, "999999999"},
        {-999999999.0, 2, "-999999999"},
        {2.5, 4, "2.5"},
        {1e9, 6, "1e+09"},
        {1e-20, 4, "1e-20"},
        {0.1 + 0.2, 6, "0.3"},
        {123456.789, 4, "1.235e+05"},
        {std::numeric_limits<double>::quiet_NaN(), 4, "nan"},
        {-std::numeric_limits<double>::infinity(), 4, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(number_text(c.x, c.digits), c.text) << c.x;
    const std::vector<double> values{1, 2.123456789};
    EXPECT_EQ(number_texts(values), (std::vector<std::string>{"1", "2.12346"}));
    // The short form keeps four significant digits, number_texts six.
    EXPECT_EQ(number_texts_short(values), (std::vector<std::string>{"1", "2.123"}));
    EXPECT_TRUE(number_texts_short({}).empty());
}

TEST(FigkitPoints, PathDataNumbersFromTheFirstPoint) {
    const std::vector<Point> one{{0, 0}};
    const std::vector<Point> two{{10, 20}, {30.25, 40}};
    EXPECT_EQ(path_data(one), "M0.0,0.0 ");
    // The second argument is the index of the first point. A nonzero index starts with L, so the
    // text can continue an earlier path.
    EXPECT_EQ(path_data(one, 1), "L0.0,0.0 ");
    // Coordinates have one decimal, and the exact tie 30.25 goes to the even digit, 30.2.
    EXPECT_EQ(path_data(two), "M10.0,20.0 L30.2,40.0 ");
    EXPECT_EQ(path_data({}), "");
}

TEST(FigkitPoints, TernaryPointWeighsTheCorners) {
    const Point a{60, 300}, b{460, 300}, c{260, 40};
    // x = 0.25 * 60 + 0.5 * 460 + 0.25 * 260 = 310, and y = 75 + 150 + 10 = 235.
    const Point mid = ternary_point(a, b, c, 0.25, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(mid.x, 310);
    EXPECT_DOUBLE_EQ(mid.y, 235);
    const Point corner = ternary_point(a, b, c, 0, 0, 1);
    EXPECT_EQ(corner.x, 260);
    EXPECT_EQ(corner.y, 40);
}

TEST(FigkitPoints, FloatsToJsonNullsNonFiniteValues) {
    const std::vector<double> values{1, std::nan(""), 0.5, -std::numeric_limits<double>::infinity(), 1e-7};
    // JSON has no NaN or infinity. Writing null keeps the other values at their index.
    EXPECT_EQ(qo::json::to_text(floats_to_json(values)), "[1.0,null,0.5,null,1e-07]");
    EXPECT_EQ(qo::json::to_text(floats_to_json({})), "[]");
}

}  // namespace
}  // namespace orvane::figkit
