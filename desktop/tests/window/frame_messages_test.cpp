// Tests of worker messages applied by the frame.
#include <gtest/gtest.h>

#include "app/frame_steps.h"
#include "frame_fixture.h"

namespace qorvel {
namespace {

using testing::FrameFixture;

// A capability page put in place by hand: no job starts.
CapabilityPage& fake_page(App& app) {
    CapabilityPage page;
    page.key = "demo";
    // Set so that a test can see an applied answer clear it.
    page.computing = true;
    app.view = CapabilityView{std::move(page)};
    // The reference points into the App's view, not at the local page, so take a new one after
    // each call that replaces the view.
    return *capability_page(app.view);
}

// Builds what a worker would send, without a job. The generation decides whether the frame accepts
// it, and the numbered titles tell the figures apart.
ComputedMessage computed(std::uint64_t generation, std::size_t figures, qo::Outcome outcome = qo::Outcome::Solved) {
    ComputedMessage message;
    message.generation = generation;
    message.answer.outcome = outcome;
    for (std::size_t i = 0; i < figures; ++i) {
        ShownFigure figure;
        figure.title = "figure " + std::to_string(i);
        message.figures.push_back(std::move(figure));
    }
    return message;
}

// Compared only by pointer, to see whether a record kept its texture. No test here draws, so the
// null id is never used.
class StandInTexture final : public Texture {
public:
    ImTextureID id() const override { return nullptr; }
    std::uint32_t width() const override { return 8; }
    std::uint32_t height() const override { return 8; }
};

// Messages reach the App through its channel and a drain, or straight through apply_app_message;
// no frame is run.
class FrameMessages : public FrameFixture {};

TEST_F(FrameMessages, OnlyTheCurrentComputationIsApplied) {
    CapabilityPage& page = fake_page(app);
    // Both values are set together: TearDown waits for the difference between them, and no worker
    // will ever send these made-up generations.
    app.compute_generation = generation_at_start = 2;
    // The first of two computations arrives last: dropped whole.
    app.sender.send(computed(2, 1, qo::Outcome::Solved));
    app.sender.send(computed(1, 3, qo::Outcome::InvalidInput));
    drain_app_messages(app, context);
    // The two messages differ in outcome and figure count, so a mixture would show: Solved with
    // one figure can only be generation 2.
    ASSERT_TRUE(page.answer);
    EXPECT_EQ(page.answer->outcome, qo::Outcome::Solved);
    EXPECT_FALSE(page.computing);
    ASSERT_EQ(page.figures.size(), 1u);
    // A figure without a picture gets the natural size and no texture.
    EXPECT_EQ(page.figures[0].size.width, 520);
    EXPECT_EQ(page.figures[0].size.height, 340);
    EXPECT_FALSE(page.figures[0].normal.texture);
    EXPECT_EQ(page.figures[0].figure.title, "figure 0");
}

TEST_F(FrameMessages, AnAnswerForNoPageIsDroppedAndKeepsTheEnlargeRequest) {
    app.pending_enlarge = 1;
    // Generation 0 matches a new App's counter, so the missing page is the only reason to drop
    // this answer.
    apply_app_message(app, context, computed(0, 3));
    EXPECT_EQ(app.pending_enlarge, 1u);
    EXPECT_FALSE(app.enlarged);
}

TEST_F(FrameMessages, TheEnlargeRequestIsSpentByTheFirstAnswer) {
    struct Case {
        std::size_t figures;
        std::optional<std::size_t> enlarged;
    };
    // The request is for index 2. With two figures it is out of range and nothing is enlarged;
    // with three it is the last one. The request is cleared both times, so it cannot act on a
    // later answer.
    for (const Case& c : {Case{2, std::nullopt}, Case{3, 2}}) {
        CapabilityPage& page = fake_page(app);
        page.selected_figure = 2;
        app.pending_enlarge = 2;
        app.enlarged.reset();
        // The counter stays as it is because a page made by hand starts no job, so each answer
        // counts as current.
        apply_app_message(app, context, computed(app.compute_generation, c.figures));
        EXPECT_FALSE(app.pending_enlarge) << c.figures;
        EXPECT_EQ(app.enlarged, c.enlarged) << c.figures;
        // A selected figure past the new list goes back to the first.
        EXPECT_EQ(page.selected_figure, c.figures == 2 ? 0u : 2u);
    }
}

TEST_F(FrameMessages, FigurePicturesFillTheirRecord) {
    CapabilityPage& page = fake_page(app);
    app.compute_generation = generation_at_start = 4;
    // An answer with three figures makes the three slots that the pictures below are meant for.
    apply_app_message(app, context, computed(4, 3));
    const auto stand_in = std::make_shared<StandInTexture>();
    for (FigureSlot& slot : page.figures) {
        slot.normal.texture = stand_in;
        // Both records of each slot start out pending, so clearing the wrong one would show. The
        // 960 in the messages matches neither entry, so a recorded width of 960 must come from the
        // message.
        slot.normal.pending = {{640, true}};
        slot.enlarged.pending = {{1200, false}};
    }
    const auto picture = [](std::uint64_t generation, std::size_t index, bool enlarged) {
        FigurePictureMessage message;
        message.generation = generation;
        message.index = index;
        message.width = 960;
        message.enlarged = enlarged;
        message.dark = true;
        return message;
    };
    // Out of range, or of an older computation: dropped, the job stays pending.
    apply_app_message(app, context, picture(4, 5, false));
    apply_app_message(app, context, picture(3, 0, false));
    EXPECT_TRUE(page.figures[0].normal.pending);
    EXPECT_EQ(page.figures[0].normal.width, 0u);

    // No picture: pending cleared, the old texture kept, the size recorded.
    apply_app_message(app, context, picture(4, 1, false));
    EXPECT_FALSE(page.figures[1].normal.pending);
    EXPECT_EQ(page.figures[1].normal.texture, stand_in);
    EXPECT_EQ(page.figures[1].normal.width, 960u);
    EXPECT_TRUE(page.figures[1].normal.dark);
    EXPECT_TRUE(page.figures[1].normal.drawn);
    // The other record of the same slot has its own job and goes on waiting.
    EXPECT_TRUE(page.figures[1].enlarged.pending);

    // The enlarged flag names the other record.
    apply_app_message(app, context, picture(4, 2, true));
    EXPECT_FALSE(page.figures[2].enlarged.pending);
    EXPECT_EQ(page.figures[2].enlarged.width, 960u);
    EXPECT_TRUE(page.figures[2].normal.pending);
}

TEST_F(FrameMessages, QuestionRepliesFollowTheirGeneration) {
    // Set without a matching start value, because TearDown counts computations and not questions.
    app.question_generation = 2;
    app.reading_question = true;
    app.current_reading = ReadingRead{};
    // A stale reply changes nothing; the newer question's reply is awaited.
    apply_app_message(app, context, QuestionReadMessage{"old", ReadingNotRead{"not read", {}}, 1});
    EXPECT_TRUE(app.reading_question);
    EXPECT_TRUE(app.current_reading);
    EXPECT_EQ(app.last_question, "");

    // A current reply ends the waiting even when the question could not be read: the earlier
    // reading is dropped and the reason is kept as a notice.
    apply_app_message(app, context, QuestionReadMessage{"what is this", ReadingNotRead{"not read", {}}, 2});
    EXPECT_FALSE(app.reading_question);
    EXPECT_EQ(app.last_question, "what is this");
    EXPECT_FALSE(app.current_reading);
    ASSERT_TRUE(app.question_notice);
    EXPECT_EQ(app.question_notice->message, "not read");
    // No closest capability: nothing opens.
    EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
}

TEST_F(FrameMessages, AReadQuestionOpensItsCapabilityAndClearsTheNotice) {
    app.question_notice = QuestionNotice{"earlier", {}};
    ReadingRead read;
    read.hit.key = "bio_kmer_counts";
    read.hit.model = orvane::kModelId;
    read.inputs.push_back({"seq", "GATTACA", ""});
    // No question was asked through the App, so its counter is still 0 and this reply is current.
    apply_app_message(app, context, QuestionReadMessage{"k-mers of GATTACA", read, 0});
    EXPECT_FALSE(app.question_notice);
    ASSERT_TRUE(app.current_reading);
    const CapabilityPage* page = capability_page(app.view);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->key, "bio_kmer_counts");
    // The App started on the home view, so opening this page is a switch, and it is recorded with
    // the capability's key.
    ASSERT_TRUE(app.switched_to);
    EXPECT_EQ(app.switched_to->capability, "bio_kmer_counts");
}

}  // namespace
}  // namespace qorvel
