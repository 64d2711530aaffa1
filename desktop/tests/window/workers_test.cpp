// Tests of the workers: questions, their history and generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <stdexcept>
#include <string>

#include "app/app.h"
#include "app/app_operations.h"
#include "app/workers/picture_texture.h"
#include "app/workers/workers.h"
#include "crash/panic.h"
#include "job_waiting.h"
#include "orvane/model_id.h"
#include "window/ui_context.h"

namespace qorvel {
namespace {

using testing::receive_messages;
using testing::receive_one;

// ---------------------------------------------------------------------------
// Asking a question

TEST(WorkersQuestion, TrimmedQuestionIsStoredOnceAndEachAskGetsANewGeneration) {
    App app;
    UiContext context;
    // The padding and the set cursor are both there to be undone: asking trims the text to
    // "energy", empties the field and resets the cursor.
    app.question_text = "  energy \t";
    app.history_cursor = 0;
    start_question(app, context);
    EXPECT_EQ(app.question_history, std::vector<std::string>{"energy"});
    EXPECT_EQ(app.question_text, "");
    EXPECT_FALSE(app.history_cursor);
    EXPECT_TRUE(app.reading_question);
    EXPECT_EQ(app.question_generation, 1u);

    // This repeats the newest history entry, so the list stays at one while the generation still
    // moves to 2. A repeated question is asked again, not skipped.
    app.question_text = "energy";
    start_question(app, context);
    EXPECT_EQ(app.question_history.size(), 1u);
    EXPECT_EQ(app.question_generation, 2u);

    // An equal question further back stays where it is.
    app.question_text = "other";
    start_question(app, context);
    app.question_text = "energy";
    start_question(app, context);
    EXPECT_EQ(app.question_history, (std::vector<std::string>{"energy", "other", "energy"}));

    auto messages = receive_messages(app.receiver, 4);
    ASSERT_EQ(messages.size(), 4u);
    std::vector<std::uint64_t> generations;
    for (const auto& message : messages) {
        const auto* read = std::get_if<QuestionReadMessage>(&message);
        ASSERT_NE(read, nullptr);
        generations.push_back(read->generation);
        // Generation 1 was typed with padding and generation 2 without, so both messages must
        // carry the trimmed text.
        if (read->generation <= 2) {
            EXPECT_EQ(read->question, "energy");
        }
    }
    // The answers come from separate jobs, so the test relies only on the set of generations and
    // not on their order of arrival.
    std::sort(generations.begin(), generations.end());
    EXPECT_EQ(generations, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

// Blank covers Unicode spaces too: the last case is a no-break space followed by an em space.
// Unlike an accepted question, blank text stays in the field as typed.
TEST(WorkersQuestion, BlankTextChangesNothing) {
    App app;
    UiContext context;
    for (const char* blank : {"", "   ", "\t\n", "\u00a0\u2003"}) {
        app.question_text = blank;
        start_question(app, context);
        EXPECT_EQ(app.question_text, blank);
    }
    // One app goes through the whole loop, so these checks after it cover all four blanks
    // together.
    EXPECT_TRUE(app.question_history.empty());
    EXPECT_EQ(app.question_generation, 0u);
    EXPECT_FALSE(app.reading_question);
    // Silence can only be shown by waiting a while, so this wait is kept short at 50 ms.
    EXPECT_TRUE(receive_messages(app.receiver, 1, std::chrono::milliseconds(50)).empty());
}

TEST(WorkersQuestion, HistoryKeepsTheLatestHundredOldestFirst) {
    // The window warms the question index when it opens; without it, the
    // 101 questions below would each build one at once, which under the
    // sanitizers and a loaded machine outlasts the wait for their answers.
    warm_up();
    App app;
    UiContext context;
    // The questions q0 to q100 all differ, so none is merged with the one before. They are one
    // more than the history holds, so q0 falls out and q1 becomes the front.
    for (int i = 0; i < 101; ++i) {
        app.question_text = "q" + std::to_string(i);
        start_question(app, context);
    }
    ASSERT_EQ(app.question_history.size(), 100u);
    EXPECT_EQ(app.question_history.front(), "q1");
    EXPECT_EQ(app.question_history.back(), "q100");
    // Leaving the history does not cancel a question: q0 is gone from the list, yet its answer is
    // still among the 101.
    EXPECT_EQ(receive_messages(app.receiver, 101).size(), 101u);
}

// ---------------------------------------------------------------------------
// Computing

TEST(WorkersCompute, DoesNothingWithoutACapabilityPage) {
    App app;
    UiContext context;
    // The computation is already due, so only the lack of a capability page can hold it back. The
    // first call meets the default view, the second a model's page.
    app.compute_due = App::Clock::now();
    start_compute(app, context);
    app.view = ModelView{orvane::kModelId};
    start_compute(app, context);
    EXPECT_EQ(app.compute_generation, 0u);
    // The due time is not used up by a call that starts nothing.
    EXPECT_TRUE(app.compute_due);
    EXPECT_TRUE(receive_messages(app.receiver, 1, std::chrono::milliseconds(50)).empty());
}

TEST(WorkersCompute, WorkedExampleAnswerArrivesThroughTheChannel) {
    App app;
    UiContext context;
    // Set before the start, so that the message can be checked for the theme the job was asked to
    // use.
    app.dark = true;
    // With false as the last argument, opening starts no computation of its own, which is why the
    // explicit start below gets generation 1. WorkersNoThread passes true and finds a result
    // without calling start_compute.
    open_capability(app, context, orvane::kModelId, "bio_kmer_counts", false);
    ASSERT_NE(capability_page(app.view), nullptr);
    app.compute_due = App::Clock::now();
    start_compute(app, context);
    // These hold before any message is received: start_compute itself takes the generation, clears
    // the due time and marks the page as computing.
    EXPECT_EQ(app.compute_generation, 1u);
    EXPECT_FALSE(app.compute_due);
    EXPECT_TRUE(capability_page(app.view)->computing);

    auto computed = receive_one<ComputedMessage>(app.receiver);
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->generation, 1u);
    EXPECT_TRUE(computed->dark);
    EXPECT_EQ(computed->answer.outcome, qo::Outcome::Solved) << computed->answer.message;
    EXPECT_TRUE(computed->answer.solved);
    EXPECT_TRUE(computed->answer.request.empty());
    const auto total = std::find_if(computed->answer.values.begin(), computed->answer.values.end(),
                                    [](const ShownValue& v) { return v.name == "total"; });
    // A failed assertion leaves the test here, so the end iterator is never dereferenced below.
    ASSERT_NE(total, computed->answer.values.end());
    EXPECT_EQ(total->text, "5");  // ATATAT has 6 - 2 + 1 overlapping 2-mers
}

// ---------------------------------------------------------------------------
// Failures inside a job

class WorkersGuard : public ::testing::Test {
protected:
    // The hook writes into this fixture through the captured pointer, so TearDown must put the
    // previous hook back before the fixture is destroyed. The message is copied into a string of
    // its own, so the record does not depend on the panic's data.
    void SetUp() override {
        previous_ = take_panic_hook();
        set_panic_hook([this](const PanicInfo& info) { reports_.push_back(std::string(info.message)); });
    }
    void TearDown() override { set_panic_hook(previous_); }

    std::vector<std::string> reports_;

private:
    PanicHook previous_;
};

TEST_F(WorkersGuard, FailuresBecomeTheStandInResultsAndAreReported) {
    const Computation computed = guarded_computation([]() -> Computation { panic("solver broke"); });
    EXPECT_EQ(computed.answer.outcome, qo::Outcome::InternalError);
    EXPECT_EQ(computed.answer.message, "This computation stopped unexpectedly. Try other inputs.");
    EXPECT_TRUE(computed.answer.values.empty());
    EXPECT_FALSE(computed.answer.explanation);
    EXPECT_EQ(computed.answer.elapsed_ms, 0);

    const Reading reading = guarded_reading([]() -> Reading { throw std::runtime_error("reader broke"); });
    const auto* not_read = std::get_if<ReadingNotRead>(&reading);
    ASSERT_NE(not_read, nullptr);
    EXPECT_EQ(not_read->message, "Reading this question stopped unexpectedly. Try other words.");
    EXPECT_TRUE(not_read->hits.empty());

    EXPECT_EQ(guarded_picture([]() -> std::shared_ptr<const FigureImage> { throw 7; }), nullptr);

    // Comparing the whole list also shows that each failure is reported once and in the order it
    // happened.
    EXPECT_EQ(reports_, (std::vector<std::string>{"solver broke", "reader broke", "(no message)"}));
}

TEST_F(WorkersGuard, ModelThatFailsGivesTheStandInAnswer) {
    // A model whose Pack cannot be reached: the job fails inside the engine
    // call, and the window still gets an answer to show.
    static const orvane::DomainEntry broken{orvane::kModelId,
                                            []() -> const qo::Pack& { throw std::runtime_error("no pack"); }, ""};
    App app;
    UiContext context;
    open_capability(app, context, orvane::kModelId, "bio_kmer_counts", false);
    ASSERT_NE(capability_page(app.view), nullptr);
    // The entry is swapped after the page has opened, so only the computation meets the broken
    // one. It is static, so the pointer stays valid however long the job runs.
    capability_page(app.view)->model = &broken;
    start_compute(app, context);
    auto computed = receive_one<ComputedMessage>(app.receiver);
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->answer.outcome, qo::Outcome::InternalError);
    EXPECT_EQ(computed->answer.message, kComputationStopped);
    EXPECT_FALSE(computed->answer.solved);
    EXPECT_TRUE(computed->figures.empty());
    EXPECT_EQ(reports_, std::vector<std::string>{"no pack"});
}

TEST_F(WorkersGuard, WorkThatFinishesPassesThrough) {
    const Reading reading = guarded_reading([] { return Reading{ReadingNotRead{"no match", {}}}; });
    EXPECT_EQ(std::get<ReadingNotRead>(reading).message, "no match");
    EXPECT_TRUE(reports_.empty());
}

// ---------------------------------------------------------------------------
// Figure pictures

class FakeTexture final : public Texture {
public:
    // A null id is enough, because the tests only compare texture handles with null and draw
    // nothing.
    ImTextureID id() const override { return nullptr; }
    std::uint32_t width() const override { return 1; }
    std::uint32_t height() const override { return 1; }
};

class WorkersFigure : public ::testing::Test {
protected:
    // The picture of a job carries the scale it was drawn at.
    void SetUp() override {
        // The fake reads no SVG. It puts the scale into source_width, which lets a test read from
        // the finished message what the job passed to its rasteriser.
        set_figure_job_rasteriser([](const std::string&, bool, float scale) {
            auto image = std::make_shared<FigureImage>();
            image->source_width = scale;
            return std::shared_ptr<const FigureImage>(image);
        });
    }
    // The rasteriser is set through a free function and not on the app, so it would outlast this
    // fixture if it were not reset.
    void TearDown() override { set_figure_job_rasteriser(nullptr); }

    // True only if this very call started a job: nothing was pending before it and something is
    // after. The fixed arguments 3, 1 and true come back in the message as generation, index and
    // enlarged flag.
    bool ask(SlotPicture& picture, float svg_width, std::uint32_t width, bool dark) {
        const bool before = picture.pending.has_value();
        start_figure_picture(picture, "<svg/>", svg_width, width, dark, 3, 1, true, app.sender, context);
        return !before && picture.pending.has_value();
    }

    App app;
    UiContext context;
};

TEST_F(WorkersFigure, JobIsStartedOnlyWhenNeededAndNeverDoubled) {
    struct Case {
        bool texture;
        bool drawn;  // a drawing was recorded, made or failed
        std::uint32_t held_width;
        bool held_dark;
        bool starts;
    };
    // Asking for width 800 in the dark theme.
    const Case cases[] = {
        {false, false, 800, true, true},   // nothing drawn yet
        {true, true, 800, true, false},    // already held
        {true, true, 400, true, true},     // another width
        {true, true, 800, false, true},    // another theme
        {false, true, 800, true, false},   // failed at this width and theme: not again
        {false, true, 400, true, true},    // failed at another width
        {false, true, 800, false, true},   // failed in the other theme
    };
    // Rows 2 and 5 differ only in the texture and both hold back, so a recorded failure counts as
    // much as a picture. Row 1 matches in width and theme but has no drawing recorded, so it
    // starts.
    for (const Case& c : cases) {
        SlotPicture picture;
        if (c.texture) picture.texture = std::make_shared<FakeTexture>();
        picture.drawn = c.drawn;
        picture.width = c.held_width;
        picture.dark = c.held_dark;
        EXPECT_EQ(ask(picture, 400, 800, true), c.starts) << c.texture << " " << c.held_width << " " << c.held_dark;
        if (c.starts) {
            EXPECT_EQ(picture.pending, (std::pair<std::uint32_t, bool>{800, true}));
            // In flight: another size asked for waits.
            EXPECT_FALSE(ask(picture, 400, 1200, true));
            // The record still names 800 and not 1200: a refused request must not overwrite the
            // one in flight.
            EXPECT_EQ(picture.pending, (std::pair<std::uint32_t, bool>{800, true}));
            // Taking the message also empties the channel for the next row, since all rows share
            // one app.
            auto message = receive_one<FigurePictureMessage>(app.receiver);
            ASSERT_TRUE(message);
            EXPECT_EQ(message->width, 800u);
            EXPECT_EQ(message->generation, 3u);
            EXPECT_EQ(message->index, 1u);
            EXPECT_TRUE(message->enlarged);
            EXPECT_TRUE(message->dark);
        }
    }
}

// The floor of one applies to the SVG width, not to the scale: 800 / 1600 gives 0.5, while a width
// of 0.5 counts as 1 and gives 800, not 1600.
TEST_F(WorkersFigure, ScaleIsPixelWidthOverSvgWidthOfAtLeastOne) {
    // NaN compares false with every number, so whether a floor of 1 catches it depends on how the
    // comparison is written. The expected 800 pins that it is caught.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> cases[] = {{400, 2.0f}, {1600, 0.5f}, {0, 800}, {-5, 800}, {0.5f, 800}, {nan, 800}};
    for (const auto& [svg_width, scale] : cases) {
        SlotPicture picture;
        ASSERT_TRUE(ask(picture, svg_width, 800, false));
        auto message = receive_one<FigurePictureMessage>(app.receiver);
        ASSERT_TRUE(message && message->picture);
        EXPECT_EQ(message->picture->source_width, scale) << svg_width;
    }
}

TEST_F(WorkersFigure, RasteriserFailureSendsAMessageWithoutAPicture) {
    const PanicHook previous = take_panic_hook();
    // The failure is intended here, so its report is swallowed.
    set_panic_hook([](const PanicInfo&) {});
    set_figure_job_rasteriser([](const std::string&, bool, float) -> std::shared_ptr<const FigureImage> {
        throw std::runtime_error("bad svg");
    });
    SlotPicture picture;
    ASSERT_TRUE(ask(picture, 400, 800, false));
    auto message = receive_one<FigurePictureMessage>(app.receiver);
    // Put back only after the message has come, since the job may report until then, and before
    // the next assertion, which would leave the test on failure.
    set_panic_hook(previous);
    ASSERT_TRUE(message);
    // The width arrives even without a picture, so the receiver can tell which request failed.
    EXPECT_EQ(message->picture, nullptr);
    EXPECT_EQ(message->width, 800u);
}

TEST_F(WorkersFigure, WorkerOutlivingTheWindowEndsQuietly) {
    // This holds the job inside the rasteriser until the window is gone, which fixes the order of
    // events without relying on timing. The promise lives outside the inner block so that it can
    // be fulfilled after that block has ended.
    std::promise<void> window_gone;
    std::shared_future<void> gone = window_gone.get_future().share();
    set_figure_job_rasteriser([gone](const std::string&, bool, float) -> std::shared_ptr<const FigureImage> {
        gone.wait();
        return std::make_shared<FigureImage>();
    });
    std::weak_ptr<Repainter> repainter;
    {
        App window;
        UiContext window_context;
        // A weak pointer watches the handle without keeping it alive, so its expiry can serve as
        // the sign that the worker has ended.
        repainter = window_context.repainter();
        SlotPicture picture;
        start_figure_picture(picture, "<svg/>", 100, 200, false, 1, 0, false, window.sender, window_context);
        ASSERT_TRUE(picture.pending);
    }  // the receiver and the context go while the job runs
    window_gone.set_value();
    // The worker holds the last reference to the repaint handle until it ends.
    const auto until = std::chrono::steady_clock::now() + testing::kJobTimeout;
    // The receiver is gone, so no message can mark the end of the job. The test polls instead,
    // with a time limit so that a stuck worker fails the check below rather than hanging the run.
    while (!repainter.expired() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(repainter.expired());
}

// ---------------------------------------------------------------------------
// Repaints and textures

TEST(WorkersRepainter, ReachesTheContextUntilDisconnected) {
    UiContext context;
    const auto now = UiContext::Clock::now();
    UiContext::Clock::time_point next{};
    auto repainter = context.repainter();
    repainter->request_repaint();
    // A fresh time is read here because the request was made after `now` was taken.
    EXPECT_TRUE(context.take_repaint_due(UiContext::Clock::now(), next));
    repainter->request_repaint_after(std::chrono::seconds(5));
    // Not due yet, but the call still reports through `next` when it will be. The later times are
    // passed in rather than waited for, so the five seconds cost the test nothing.
    EXPECT_FALSE(context.take_repaint_due(now, next));
    EXPECT_GT(next, now + std::chrono::seconds(4));
    EXPECT_TRUE(context.take_repaint_due(now + std::chrono::seconds(10), next));

    // The handle may outlive its link to the context: a request after this is accepted and has no
    // effect, even a second later.
    repainter->disconnect();
    repainter->request_repaint();
    EXPECT_FALSE(context.take_repaint_due(UiContext::Clock::now() + std::chrono::seconds(1), next));
}

TEST(WorkersTexture, PixelsStayStraightWithTransparentOnesCleared) {
    FigureImage image;
    image.width = 3;
    image.height = 1;
    // Four bytes per pixel, alpha last. The first pixel has alpha 0 and loses its colour; the
    // half-transparent red keeps 255, where premultiplying would have made it about 128.
    image.pixels = {10, 20, 30, 0, 255, 0, 0, 128, 1, 2, 3, 255};
    auto pixels = texture_pixels(image);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(*pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 255, 0, 0, 128, 1, 2, 3, 255}));

    // Eleven bytes cannot fill 3 x 1 pixels of four bytes, so there is no result rather than a
    // short one.
    image.pixels.pop_back();
    EXPECT_FALSE(texture_pixels(image));
}

TEST(WorkersTexture, UploadsThroughTheContextsUploader) {
    UiContext context;
    FigureImage image;
    image.width = 2;
    image.height = 1;
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 0};
    EXPECT_EQ(picture_to_texture(context, "fig-1-0-first", image), nullptr);  // no renderer

    std::string uploaded_name;
    std::vector<std::uint8_t> uploaded;
    context.set_texture_uploader(
        [&](const std::string& name, std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba) {
            uploaded_name = name;
            // The span is only a view, so the bytes are copied out to be compared after the call.
            uploaded.assign(rgba.begin(), rgba.end());
            EXPECT_EQ(width, 2u);
            EXPECT_EQ(height, 1u);
            return TextureHandle(std::make_shared<FakeTexture>());
        });
    EXPECT_NE(picture_to_texture(context, "fig-1-0-first", image), nullptr);
    EXPECT_EQ(uploaded_name, "fig-1-0-first");
    // The second pixel, 5 6 7 with alpha 0, arrives as zeros, so the clearing happens before the
    // uploader sees the bytes.
    EXPECT_EQ(uploaded, (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));

    // Cleared so that a call for "bad" would show. Two rows of two pixels need 16 bytes and the
    // image has 8, so the uploader must not be reached.
    uploaded_name.clear();
    image.height = 2;  // the bytes no longer match the size
    EXPECT_EQ(picture_to_texture(context, "bad", image), nullptr);
    EXPECT_EQ(uploaded_name, "");
}

}  // namespace
}  // namespace qorvel

namespace qorvel {
namespace {

// When no thread can be started, the window still hears back: nothing stays
// "computing", "reading" or pending for ever.
class WorkersNoThread : public ::testing::Test {
protected:
    // The starter drops the job unrun and answers false, which stands for a thread that could not
    // be started. Setting a starter returns the previous one, kept for TearDown.
    void SetUp() override { previous_ = set_job_starter([](std::function<void()>) { return false; }); }
    void TearDown() override { set_job_starter(previous_); }

    App app;
    UiContext context;

private:
    JobStarter previous_;
};

TEST_F(WorkersNoThread, ComputeAndQuestionSendTheirStandInsAtOnce) {
    open_capability(app, context, orvane::kModelId, "bio_kmer_counts", true);
    auto computed = app.receiver.try_receive();
    ASSERT_TRUE(computed);
    const auto* answer = std::get_if<ComputedMessage>(&*computed);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->generation, app.compute_generation);
    EXPECT_EQ(answer->answer.outcome, qo::Outcome::InternalError);
    EXPECT_EQ(answer->answer.message, kComputationStopped);

    app.question_text = "energy";
    start_question(app, context);
    auto read = app.receiver.try_receive();
    ASSERT_TRUE(read);
    const auto* reading = std::get_if<QuestionReadMessage>(&*read);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->generation, app.question_generation);
    EXPECT_EQ(reading->question, "energy");
    const auto* not_read = std::get_if<ReadingNotRead>(&reading->reading);
    ASSERT_NE(not_read, nullptr);
    EXPECT_EQ(not_read->message, kReadingStopped);
}

// Unlike the other two jobs, a picture that cannot be started sends no message. The record is
// simply left without a pending entry, so it does not block a later request.
TEST_F(WorkersNoThread, FigureRecordIsNotLeftPending) {
    SlotPicture picture;
    start_figure_picture(picture, "<svg/>", 400, 800, false, 1, 0, false, app.sender, context);
    EXPECT_FALSE(picture.pending);
    EXPECT_FALSE(app.receiver.try_receive());
}

}  // namespace
}  // namespace qorvel
