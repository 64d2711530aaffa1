// Helpers of the question-reader tests: the fixture packs with a stand-in
// procedure runner, and short accessors of AskResult members.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "ask/form_match.h"
#include "ask/input_value_reader.h"
#include "ask/tokenizer.h"
#include "qo/ask/ask_index.h"
#include "qo/ask/question_reader.h"
#include "ask_test_support.h"
#include "qo/json/json_writer.h"
#include "qo/pack/reader_words_loader.h"

namespace qo::ask_test {

// Every capability answers each output with 1.0, except "t_refuser", which
// refuses; enough to see that a complete reading is solved.
inline NativeFn unit_runner(const Pack& pack) {
    return [&pack](std::string_view key, const NativeArguments&) -> NativeOutcome {
        if (key == "t_refuser") return NativeOutcome::Refused{"k: widgets cannot be tallied"};
        const Procedure* p = pack.find_procedure(key);
        if (!p) return NativeOutcome::NoResult{};
        NativeOutcome::Solved solved;
        for (const OutputSpec& out : p->outputs) solved.outputs.push_back({out.symbol, json::Value::number_text("1.0")});
        return solved;
    };
}

struct ReaderFixture {
    std::unique_ptr<Pack> pack;
    std::shared_ptr<const AskIndex> index;

    // The fixture pack "<name>.json" with the reader words of
    // "<name>_reader.json" when that file exists.
    explicit ReaderFixture(const std::string& name) : pack(std::make_unique<Pack>(load_fixture(name))) {
        const std::string words = read_fixture(name.substr(0, name.rfind('.')) + "_reader.json");
        if (!words.empty()) {
            EXPECT_TRUE(load_reader_words(*pack, words)) << name;
        }
        pack->native = unit_runner(*pack);
        index = std::make_shared<const AskIndex>(build_ask_index(*pack));
    }

    json::Value ask(std::string_view question) const { return qo::ask(*pack, *index, question); }

    // One capability's reading of the question, by the input value reader.
    CandidateReading read(std::string_view key, std::string_view question) const {
        const Procedure* p = pack->find_procedure(key);
        if (!p) ADD_FAILURE() << "no capability " << key;
        return p ? read_input_values(*pack, *index, *p, tokenize(question)) : CandidateReading{};
    }
};

// The values of a reading as one JSON object text, in declared order.
inline std::string inputs_of(const CandidateReading& r) {
    json::Value o = json::Value::object();
    for (const NamedInput& in : r.inputs) o.set(in.name, input_to_json(in.value));
    return json::to_text(o);
}

inline std::string text_of(const json::Value& v, std::string_view key) {
    const json::Value* m = v.find(key);
    if (!m) return "<missing>";
    return m->is_string() ? m->as_string() : json::to_text(*m);
}

inline std::string keys_of(const json::Value& v) {
    std::string out;
    for (const json::Member& m : v.as_object()) {
        if (!out.empty()) out += ',';
        out += m.key;
    }
    return out;
}

}  // namespace qo::ask_test

namespace qo {

// A doubt as a failing expectation shows it.
inline void PrintTo(const Doubt& d, std::ostream* os) {
    *os << "{kind " << static_cast<int>(d.kind) << ", \"" << d.text << "\", word \"" << d.word << "\", input \""
        << d.input << "\"}";
}

}  // namespace qo
