// Tests of dispatching a request to its native procedure.
#include <gtest/gtest.h>

#include "fake_procedures.h"
#include "orvane/lib/native_dispatch.h"

namespace orvane {
namespace {

using namespace orvane::testing;
using qo::NativeOutcome;

// The rows share the recording procedure and differ in their inputs and hidden option: none, a
// false flag, a true flag, a text and a tuple of texts.
const CapabilityRow fake_rows[] = {
    fake_row("fake_one", "p"),
    fake_row("fake_flag", "counts n", hidden_bool("no_gamma", false)),
    fake_row("fake_true", "seqs", hidden_bool("sqrt_denominator", true)),
    fake_row("fake_text", "D", hidden_text("linkage", "average")),
    fake_row("fake_tuple", "seq", hidden_text_tuple("order", "helix turn sheet")),
    fake_row("fake_six", "seq1 seq2 match mismatch open extend"),
    fake_row("fake_edges", "pedigree individual"),
};
// Defined after fake_rows because objects in one file are initialised in order, and the table
// reads the rows.
const CapabilityTable fake_table(fake_rows);

NativeOutcome dispatch(std::string_view key, const qo::NativeArguments& inputs) {
    return dispatch_native(fake_table, key, inputs);
}

// Returns the arguments of the first run; a solved request is recorded twice, the second time by
// the replay. With nothing recorded it reports a failure and returns an empty list, so the caller
// can carry on.
std::vector<std::string> first_call() {
    EXPECT_FALSE(fake_log().calls.empty());
    return fake_log().calls.empty() ? std::vector<std::string>{} : fake_log().calls.front();
}

TEST(RunnerDispatch, ArgumentsInCallOrderWithHiddenOptions) {
    struct Case {
        const char* key;
        qo::NativeArguments inputs;
        std::vector<std::string> expect;
    };
    // In the fake_flag case the inputs are written as n, counts but must arrive as counts, n, the
    // order of the row. The elements of a Vector arrive as floats, so 1 becomes 1.0, while an
    // Integer stays 10. The hidden option follows the declared inputs.
    const Case cases[] = {
        {"fake_one", {{"p", qo::CoercedInput::Vector{{0.5, 0.25}}}}, {"[0.5, 0.25]"}},
        {"fake_flag", {{"n", integer(10)}, {"counts", qo::CoercedInput::Vector{{1, 2}}}}, {"[1.0, 2.0]", "10", "False"}},
        {"fake_true", {{"seqs", text("AC,AG")}}, {"'AC,AG'", "True"}},
        {"fake_text",
         {{"D", qo::CoercedInput::Matrix{{{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}}}},
         {"[[0.0, 1.0, 2.0], [1.0, 0.0, 3.0], [2.0, 3.0, 0.0]]", "'average'"}},
        {"fake_tuple", {{"seq", text("MKV")}}, {"'MKV'", "('helix', 'turn', 'sheet')"}},
        {"fake_edges",
         {{"individual", text("x")},
          {"pedigree", qo::CoercedInput::Edges{{{"a", "b", 0.5}, {"c", "d", std::nullopt}}}}},
         {"[('a', 'b', 0.5), ('c', 'd')]", "'x'"}},
        // Entries the capability does not use change nothing.
        {"fake_one", {{"p", number(2)}, {"q", number(3)}, {"no_gamma", qo::CoercedInput::Boolean{true}}}, {"2.0"}},
    };
    for (const Case& c : cases) {
        // Without a behaviour the recorder returns an empty dict. That still counts as solved, so
        // the test needs no result of its own.
        script(nullptr);
        const NativeOutcome outcome = dispatch(c.key, c.inputs);
        EXPECT_NE(outcome.get_if<NativeOutcome::Solved>(), nullptr) << c.key;
        EXPECT_EQ(first_call(), c.expect) << c.key;
    }
}

TEST(RunnerDispatch, UnknownKeysAndMissingInputsRunNothing) {
    const qo::NativeArguments six{{"seq1", text("AC")}, {"seq2", text("AG")}, {"match", number(1)},
                                  {"mismatch", number(-1)}, {"open", number(-2)}};
    struct Case {
        const char* key;
        // A reference, so the argument maps are named variables that live as long as the cases.
        const qo::NativeArguments& inputs;
    };
    const qo::NativeArguments empty;
    const qo::NativeArguments p{{"p", number(1)}};
    const Case cases[] = {
        {"fake_six", six},       // every input but extend
        {"fake_one", empty},     // a known key with no inputs
        {"FAKE_ONE", p},         // case matters
        {"fake_one ", p},        // no trimming
        {"fake_on", p},          // no prefix match
        {"", p},
    };
    for (const Case& c : cases) {
        script(nullptr);
        const NativeOutcome outcome = dispatch(c.key, c.inputs);
        EXPECT_NE(outcome.get_if<NativeOutcome::NoResult>(), nullptr) << c.key;
        // An empty log shows that the key and the inputs are checked before the procedure is
        // called.
        EXPECT_TRUE(fake_log().calls.empty()) << c.key;
    }
}

TEST(RunnerDispatch, RefusalReachesTheEngineUnchanged) {
    script([](int, std::span<qo::PyValue>) -> qo::PyResult {
        return std::unexpected(qo::PyError::value("dnac2 must be zero or positive"));
    });
    const NativeOutcome outcome = dispatch("fake_one", {{"p", number(1)}});
    ASSERT_NE(outcome.get_if<NativeOutcome::Refused>(), nullptr);
    EXPECT_EQ(outcome.get_if<NativeOutcome::Refused>()->message, "dnac2 must be zero or positive");
    // A refused first run is final, so there is no replay and the log holds one call.
    EXPECT_EQ(fake_log().calls.size(), 1u);
}

TEST(RunnerDispatch, TheModelTableRefusesUnknownKeysAndMissingInputs) {
    // run_native answers NoResult both for an unknown key and for a known key such as bio_fst
    // without its inputs, so a caller cannot tell the two apart from the outcome.
    EXPECT_NE(run_native("bio_nothing", {}).get_if<NativeOutcome::NoResult>(), nullptr);
    EXPECT_NE(run_native("bio_fst", {}).get_if<NativeOutcome::NoResult>(), nullptr);
    EXPECT_NE(run_native("bio_gc_content", {{"sequence", text("ACGT")}}).get_if<NativeOutcome::NoResult>(), nullptr);
}

TEST(RunnerDispatch, EveryModelRowReachesItsProcedureWithItsArguments) {
    // Each real row, its procedure swapped for the recorder, receives one
    // value per declared input in order and its hidden option last.
    for (const CapabilityRow& real : capability_table().rows()) {
        // The row is copied so that swapping the procedure leaves the model's table as it was. The
        // one-row table refers to this copy, which lives for the whole pass of the loop.
        CapabilityRow row = real;
        row.procedure = &recording_procedure;
        const CapabilityTable one(std::span<const CapabilityRow>(&row, 1));
        qo::NativeArguments inputs;
        std::vector<std::string> expect;
        // Each input gets a different number. A row with three inputs must be called with 1.0,
        // 2.0, 3.0, so two swapped arguments would show up.
        double x = 1;
        for (std::string_view name : row.inputs) {
            // A plain number is passed for each input whatever the real procedure takes there; the
            // recorder only prints it.
            inputs.emplace(std::string(name), number(x));
            expect.push_back(qo::repr(qo::PyValue::from_f64(x)));
            x += 1;
        }
        if (row.hidden.kind != HiddenOption::Kind::None) expect.push_back(qo::repr(row.hidden.value()));
        script(nullptr);
        dispatch_native(one, row.key, inputs);
        // Fatal on purpose, because the two lines below index both calls.
        ASSERT_EQ(fake_log().calls.size(), 2u) << row.key;  // first run and replay
        EXPECT_EQ(fake_log().calls[0], expect) << row.key;
        EXPECT_EQ(fake_log().calls[1], expect) << row.key;
    }
}

}  // namespace
}  // namespace orvane
