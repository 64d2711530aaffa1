// Tests of opening a capability page.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/app_operations.h"
#include "job_waiting.h"
#include "model/catalogue.h"
#include "model/manifest_shelf.h"
#include "orvane/model_id.h"
#include "window/ui_context.h"

namespace qorvel {
namespace {

// Every computation an opening starts is waited for before the test ends.
class OpenCapability : public ::testing::Test {
protected:
    void TearDown() override {
        // compute_generation goes up by one for each computation started, so it is also the number
        // of messages to wait for. A test that starts none waits for none, and app outlives the
        // work it began.
        EXPECT_EQ(testing::receive_messages(app.receiver, app.compute_generation).size(), app.compute_generation);
    }

    // Call this only while a capability page is shown: the expectation records a missing page but
    // does not stop the dereference. The reference points into app.view, so opening another page
    // ends its use.
    CapabilityPage& page() {
        CapabilityPage* shown = capability_page(app.view);
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    std::string value_of(const std::string& name) {
        for (const InputField& field : page().form.inputs) {
            if (field.name == name) return field.value;
        }
        // The failure is recorded here because the empty string returned below would otherwise
        // satisfy a check that a field is empty.
        ADD_FAILURE() << "no input " << name;
        return {};
    }

    App app;
    UiContext context;
};

TEST_F(OpenCapability, PageTakesTitleTopicAndWorkedExampleAndComputes) {
    // State left from an earlier page: an enlarged figure, a pending computation and a switch to
    // another capability. The checks at the end show what opening does with each.
    app.enlarged = 2;
    app.compute_due = App::Clock::now();
    app.switched_to = PageRef{orvane::kModelId, "bio_moran_fixation"};
    open_capability(app, context, orvane::kModelId, "bio_kmer_counts", true);

    const CapabilityPage& shown = page();
    EXPECT_EQ(shown.key, "bio_kmer_counts");
    EXPECT_EQ(shown.title, "k-mer counts of a sequence");
    ASSERT_NE(shown.manifest_entry, nullptr);
    // Comparing addresses, not text, shows that the page points at the shelf's own manifest entry
    // and holds no copy.
    EXPECT_EQ(&shown.manifest_entry->name, &manifest_for(orvane::kModelId)->caps.at("bio_kmer_counts").name);
    // The topic is the catalogue's, looked up independently here.
    std::string topic;
    // A capability may be listed under more than one topic; the first in catalogue order wins,
    // which the topic.empty() test keeps.
    for (const IndexTopic& t : find_catalogue_row(catalogue_rows(), orvane::kModelId)->topics) {
        for (const CapabilityTriple& cap : t.caps) {
            if (topic.empty() && cap.key == "bio_kmer_counts") topic = t.name;
        }
    }
    EXPECT_FALSE(topic.empty());
    EXPECT_EQ(shown.topic, topic);
    EXPECT_EQ(value_of("seq"), "ATATAT");
    EXPECT_EQ(value_of("k"), "2");
    ASSERT_NE(shown.model, nullptr);
    EXPECT_EQ(shown.model->id, orvane::kModelId);
    EXPECT_TRUE(shown.figures.empty());
    EXPECT_FALSE(shown.answer);
    EXPECT_FALSE(shown.edited);

    // Opening returns while the work is still running, so the page is marked as computing and has
    // no answer yet. TearDown collects the message.
    EXPECT_TRUE(shown.computing);
    EXPECT_EQ(app.compute_generation, 1u);
    EXPECT_EQ(app.current_model, orvane::kModelId);
    EXPECT_EQ(app.current_capability, "bio_kmer_counts");
    ASSERT_TRUE(app.nav_reveal);
    EXPECT_EQ(app.nav_reveal->model, "orvane");
    EXPECT_EQ(app.nav_reveal->capability, "bio_kmer_counts");
    // The switch record itself stays, but it no longer names a capability, so the earlier switch
    // to another page is not carried over.
    ASSERT_TRUE(app.switched_to);
    EXPECT_FALSE(app.switched_to->capability);
    EXPECT_FALSE(app.enlarged);
    EXPECT_FALSE(app.compute_due);
}

TEST_F(OpenCapability, UnknownModelOrKeyChangesNothing) {
    // Recognisable values are set first, so that a refused opening can be seen to have left the
    // view, capability and enlarged figure as they were.
    app.view = ModelView{orvane::kModelId};
    app.current_capability = "before";
    app.enlarged = 1;
    // Near misses of the real id: a letter short, a different case, a trailing space, empty, and a
    // letter too many. The match has to be exact.
    for (const char* model : {"orvan", "orvanE", "orvane ", "", "orvanex"}) {
        open_capability(app, context, model, "bio_kmer_counts", true);
    }
    // The explicit length of 7 keeps the zero byte in the view. A comparison that stopped at that
    // byte would take this for "orvane" and open the page.
    open_capability(app, context, std::string_view("orvane\0", 7), "bio_kmer_counts", true);
    open_capability(app, context, orvane::kModelId, "bio_no_such_thing", true);
    open_capability(app, context, orvane::kModelId, "", true);
    EXPECT_TRUE(std::holds_alternative<ModelView>(app.view));
    EXPECT_EQ(app.current_capability, "before");
    EXPECT_EQ(app.enlarged, 1u);
    EXPECT_EQ(app.compute_generation, 0u);
}

TEST_F(OpenCapability, WithoutComputeAndFreshOpening) {
    open_capability(app, context, orvane::kModelId, "bio_kmer_counts", false);
    EXPECT_FALSE(page().computing);
    EXPECT_EQ(app.compute_generation, 0u);

    app.question_notice = QuestionNotice{"not read", {}};
    // Takes no compute flag: a fresh opening starts the computation itself and also clears the
    // notice left by a question.
    open_capability_fresh(app, context, orvane::kModelId, "bio_moran_fixation");
    EXPECT_FALSE(app.question_notice);
    EXPECT_EQ(page().key, "bio_moran_fixation");
    EXPECT_EQ(app.compute_generation, 1u);
}

// ---------------------------------------------------------------------------
// Switching to a reading

class SwitchCapability : public OpenCapability {
protected:
    // A question read as the Moran fixation capability.
    void read_moran(std::vector<ReadInput> inputs, std::vector<std::string> needs = {}, bool has_answer = false) {
        // A reading lists its inputs as name, value and unit. switch_capability finds it in
        // app.current_reading, so this has to run before the switch.
        ReadingRead reading;
        reading.hit.key = "bio_moran_fixation";
        reading.hit.model = orvane::kModelId;
        reading.inputs = std::move(inputs);
        reading.needs = std::move(needs);
        reading.has_answer = has_answer;
        app.current_reading = reading;
    }
};

TEST_F(SwitchCapability, ReadValuesAreCarriedAndTheRestEmptied) {
    struct Case {
        std::vector<std::string> needs;
        std::string first_empty;
    };
    // The reading's own needs win; without them, the first required empty field.
    for (const Case& c : {Case{{"i"}, "i"}, Case{{}, "r"}}) {
        // N is given twice and the first, "50.0", wins over "7". The name zzz matches no field of
        // the page and is dropped.
        read_moran({{"N", "50.0", "kg"}, {"i", "3", ""}, {"N", "7", ""}, {"zzz", "1", ""}}, c.needs);
        // Both cases run on the same app, so the count keeps growing and each switch is checked
        // against its own starting value.
        const std::uint64_t before = app.compute_generation;
        switch_capability(app, context, orvane::kModelId, "bio_moran_fixation");
        EXPECT_EQ(value_of("N"), "50");  // the first N read, without its ".0"
        EXPECT_EQ(value_of("i"), "3");
        // The question gave no r, so the field is emptied instead of keeping a worked-example
        // value that the user never stated.
        EXPECT_EQ(value_of("r"), "");
        for (const InputField& field : page().form.inputs) {
            // Plain numbers take no unit from the question.
            if (field.kind_unit == "1") {
                // N was read with "kg", but a field whose kind_unit is "1" keeps its example unit.
                EXPECT_EQ(field.unit, field.example_unit) << field.name;
            }
        }
        EXPECT_TRUE(page().edited);
        // A need named by the reading is used even if its field is filled: i holds "3" and is
        // still reported. With no needs, the form is searched and r is found.
        EXPECT_EQ(app.first_empty_input, c.first_empty);
        ASSERT_TRUE(app.switched_to);
        EXPECT_EQ(app.switched_to->capability, "bio_moran_fixation");
        EXPECT_EQ(app.compute_generation, before + 1);
        EXPECT_TRUE(page().computing);
    }
}

TEST_F(SwitchCapability, AnotherReadingTakesOnlyTheSharedInputs) {
    // Of the three values read, the page opened next has only r, so N and i are dropped and map is
    // left empty.
    read_moran({{"N", "10", ""}, {"i", "3", ""}, {"r", "1.5", ""}}, {"i"});
    switch_capability(app, context, orvane::kModelId, "bio_map_distance");
    EXPECT_EQ(page().key, "bio_map_distance");
    EXPECT_EQ(value_of("r"), "1.5");
    EXPECT_EQ(value_of("map"), "");
    EXPECT_TRUE(page().edited);
    EXPECT_EQ(app.first_empty_input, "map");  // not the reading's needs: another capability
    EXPECT_EQ(app.compute_generation, 1u);
}

TEST_F(SwitchCapability, NothingSharedKeepsTheWorkedExample) {
    // The marker proves that the switch leaves the first empty input alone when nothing is carried
    // over.
    app.first_empty_input = "earlier";
    read_moran({{"N", "10", ""}});
    switch_capability(app, context, orvane::kModelId, "bio_kmer_counts");
    EXPECT_EQ(value_of("seq"), "ATATAT");
    EXPECT_EQ(value_of("k"), "2");
    // With no input name in common the form still holds its example, so it does not count as
    // edited. The switch is recorded and the computation runs all the same.
    EXPECT_FALSE(page().edited);
    EXPECT_EQ(app.first_empty_input, "earlier");
    EXPECT_EQ(app.switched_to->capability, "bio_kmer_counts");
    EXPECT_EQ(app.compute_generation, 1u);
}

TEST_F(SwitchCapability, OwnCapabilityWithAnAnswerButNoInputsIsEmptied) {
    // An answer alone is enough for the reading to count for its own capability. Its fields are
    // emptied although no values were read, unlike the case above, where another capability keeps
    // its example.
    read_moran({}, {}, true);
    switch_capability(app, context, orvane::kModelId, "bio_moran_fixation");
    EXPECT_EQ(value_of("N"), "");
    EXPECT_TRUE(page().edited);
    EXPECT_EQ(app.first_empty_input, "N");
    EXPECT_EQ(app.compute_generation, 1u);
}

TEST_F(SwitchCapability, WithoutAReadingItOpensFresh) {
    app.question_notice = QuestionNotice{"not read", {}};
    // With no current reading there is nothing to carry, so this acts as a fresh opening: the
    // notice goes, N keeps its example value 10 and no switch is recorded.
    switch_capability(app, context, orvane::kModelId, "bio_moran_fixation");
    EXPECT_FALSE(app.question_notice);
    EXPECT_FALSE(page().edited);
    EXPECT_EQ(value_of("N"), "10");
    EXPECT_FALSE(app.switched_to);
    EXPECT_EQ(app.compute_generation, 1u);
}

TEST_F(SwitchCapability, UnknownKeyStillRecordsTheSwitchButOpensNothing) {
    read_moran({{"N", "10", ""}});
    switch_capability(app, context, orvane::kModelId, "bio_no_such_thing");
    // The app still shows its initial home view. The switch is recorded without depending on
    // whether the page could be opened.
    EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
    ASSERT_TRUE(app.switched_to);
    EXPECT_EQ(app.switched_to->capability, "bio_no_such_thing");
    EXPECT_EQ(app.compute_generation, 0u);
}

// ---------------------------------------------------------------------------
// The ask box's example question

TEST_F(OpenCapability, ExampleQuestionFollowsThePage) {
    const std::string fallback = "A 3 kg object moves at 4 m/s. What is its kinetic energy?";
    const std::optional<std::string> model_question = model_example_question(orvane::kModelId);
    ASSERT_TRUE(model_question);
    // The home view and the model's own view both offer the model's example question.
    EXPECT_EQ(example_question_for_view(app), *model_question);

    app.view = ModelView{orvane::kModelId};
    EXPECT_EQ(example_question_for_view(app), *model_question);
    // A model without an example question of its own gets the general one.
    app.view = ModelView{"elsewhere"};
    EXPECT_EQ(example_question_for_view(app), fallback);

    open_capability(app, context, orvane::kModelId, "bio_kmer_counts", false);
    // A page's question is put together from its inputs, here the worked example's seq = ATATAT
    // and k = 2.
    EXPECT_EQ(example_question_for_view(app), "k-mer counts: seq = ATATAT, k = 2");
    // page() refers to the page inside app.view, so clearing the pointer here is seen by the next
    // call, which falls back to the model's question.
    page().manifest_entry = nullptr;  // a capability the manifest does not list
    EXPECT_EQ(example_question_for_view(app), *model_question);
}

}  // namespace
}  // namespace qorvel
