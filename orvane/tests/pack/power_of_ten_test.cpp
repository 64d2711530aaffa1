// Numbers written with a power of ten ("3 x 10^-6") in the built-in pack's
// questions and in typed inputs: read as one number, exactly the number its
// decimal with an exponent gives, and never as its mantissa alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/question_reader.h"
#include "qo/core/input_value.h"
#include "qo/core/outcome.h"
#include "qo/core/parse_float.h"
#include "qo/core/solve.h"
#include "qo/core/solve_result_json.h"
#include "qo/json/json_value.h"
#include "qo/json/json_writer.h"
#include "orvane/lib/pack_registration.h"

namespace power_of_ten_questions {

using qo::json::Value;

constexpr std::string_view key = "bio_mutation_selection_balance";

struct Written {
    const char* mu;       // as typed
    const char* decimal;  // the same number with an exponent
};

// Each sign, caret, double star and superscripts; negative and positive
// powers; spaces or none. 2.5 x 10^-6 is a value where 2.5 * pow(10, -6)
// is not the correctly rounded decimal.
const Written forms[] = {
    {"3 x 10^-6", "3e-6"},
    {"3x10^-6", "3e-6"},
    {"3 X 10^-6", "3e-6"},
    {"3 * 10^-6", "3e-6"},
    {"3\u00d710^-6", "3e-6"},
    {"3 \u00b7 10^-6", "3e-6"},
    {"3\u22c510^-6", "3e-6"},
    {"3 x 10**-6", "3e-6"},
    {"3 x 10^(-6)", "3e-6"},
    {"3\u00d710\u207b\u2076", "3e-6"},
    {"3 \u00d7 10\u207b\u2076", "3e-6"},
    {"2.5 x 10^-6", "2.5e-6"},
    {"5 x 10^-3", "5e-3"},
    {"0.001 x 10^+1", "0.001e+1"},
    {"0.1 x 10^-1", "0.1e-1"},
    // A bare power of ten; a leading 10 before a sign is a mantissa.
    {"10^-6", "1e-6"},
    {"10**-6", "1e-6"},
    {"10\u207b\u2076", "1e-6"},
    {"10^(-6)", "1e-6"},
    {"10 x 10^-7", "10e-7"},
};

std::string text_of(const Value& object, std::string_view name) {
    const Value* v = object.is_object() ? object.find(name) : nullptr;
    return v && v->is_string() ? v->as_string() : std::string();
}

// The value the answer read for mu, or none.
std::optional<double> read_mu(const Value& answer) {
    const Value* inputs = answer.is_object() ? answer.find("inputs") : nullptr;
    const Value* mu = inputs && inputs->is_object() ? inputs->find("mu") : nullptr;
    if (!mu || !mu->is_number()) return std::nullopt;
    return qo::parse_float(mu->number_text());
}

Value ask_with_mu(std::string_view mu) {
    return qo::ask(orvane::pack(), "Mutation-selection balance: mu = " + std::string(mu) + ", s = 0.1, h = 0.5");
}

TEST(PowerOfTenQuestions, ReadTheWholeNumberExactly) {
    for (const Written& w : forms) {
        const Value answer = ask_with_mu(w.mu);
        const Value plain = ask_with_mu(w.decimal);
        EXPECT_EQ(text_of(answer, "outcome"), "SOLVED") << w.mu << "\n" << qo::json::to_text(answer);
        EXPECT_EQ(read_mu(answer), qo::parse_float(w.decimal)) << w.mu;
        // The whole answer is the one the decimal gives.
        EXPECT_EQ(qo::json::to_text(answer.find("answer") ? *answer.find("answer") : Value()),
                  qo::json::to_text(plain.find("answer") ? *plain.find("answer") : Value()))
            << w.mu;
    }
}

// A power that cannot be read holds the answer back and fills no input with
// the mantissa alone; a product of two stated values keeps its reading.
TEST(PowerOfTenQuestions, NeverPlaceTheMantissaAlone) {
    for (const char* mu : {"3 x 10^2.5", "3e2 x 10^-6", "3 x 10^", "10^(2.5)"}) {
        const Value answer = ask_with_mu(mu);
        EXPECT_NE(text_of(answer, "outcome"), "SOLVED") << mu << "\n" << qo::json::to_text(answer);
        const std::string note = std::string(mu) + " is written as a number this reader does not read";
        EXPECT_NE(text_of(answer, "message").find(note), std::string::npos)
            << mu << "\n" << qo::json::to_text(answer);
        EXPECT_NE(read_mu(answer), std::optional<double>(3)) << mu << "\n" << qo::json::to_text(answer);
        EXPECT_NE(read_mu(answer), std::optional<double>(300)) << mu << "\n" << qo::json::to_text(answer);
        EXPECT_NE(read_mu(answer), std::optional<double>(10)) << mu << "\n" << qo::json::to_text(answer);
    }
    // "3 x 10" is read as before: mu = 3, with 10 a value no input takes.
    const Value product = ask_with_mu("3 x 10");
    EXPECT_EQ(read_mu(product), std::optional<double>(3)) << qo::json::to_text(product);
    EXPECT_EQ(text_of(product, "outcome"), "NEEDS_INPUT") << qo::json::to_text(product);
}

qo::SolveResult solve_with_mu(std::string mu) {
    const std::vector<qo::NamedInput> inputs = {
        {"mu", qo::InputValue::Text{std::move(mu)}},
        {"s", qo::InputValue::Text{"0.1"}},
        {"h", qo::InputValue::Text{"0.5"}},
    };
    return qo::solve(orvane::pack(), key, inputs);
}

// The input field sends its text as typed; the solve entry reads every form
// as the decimal, and keeps its message for every other text.
TEST(PowerOfTenQuestions, TypedFieldsReadTheSameNumbers) {
    for (const Written& w : forms) {
        const qo::SolveResult typed = solve_with_mu(w.mu);
        EXPECT_EQ(typed.outcome, qo::Outcome::Solved) << w.mu << ": " << typed.message;
        EXPECT_EQ(qo::solve_result_json(typed), qo::solve_result_json(solve_with_mu(w.decimal))) << w.mu;
    }
    for (const char* mu : {"3 x 10", "3 x 10-6", "3 x 10^2.5", "3x10^-6/2", "10-6", "10^2.5", "10^x"}) {
        const qo::SolveResult typed = solve_with_mu(mu);
        EXPECT_EQ(typed.outcome, qo::Outcome::InvalidInput) << mu;
        EXPECT_EQ(typed.message, "mu='" + std::string(mu) + "' is not a number.") << mu;
    }
}

}  // namespace power_of_ten_questions
