// The explanation pane drawn headless: its region, and its scroll area that
// answers to "explanation" (not to the toolkit key "details").
#include "app/panes/panes.h"
#include "qo/json/json_value.h"
#include "window/panes_fixture.h"

namespace qorvel {
namespace {

// Draws the pane into one fixed rectangle and reads the result back from the frame bookkeeping,
// not from pixels. SetUp fills a page with more text than the rectangle can show, and draw()
// renders one frame of it. Each test changes the page or the pending scroll request between draws;
// a request is handled during the draw that follows it, so its offset can be read right after.
class PanesExplanationPane : public testing::PanesFixture {
protected:
    void SetUp() override {
        PanesFixture::SetUp();
        data.purpose = "Finds the energy of a moving body.";
        data.eq = {{"E = m v", 0}, {"2", 1}, {" / 2", 0}};
        // The rectangle is 300 high; without enough overflow the scroll by 100 below would stop
        // short of 100.
        for (int i = 0; i < 40; ++i) {
            data.conditions.push_back(qo::json::Value::string("speed well below light speed"));
        }
        data.conditions.push_back(qo::json::Value::number_text("2.5"));  // shown as its JSON text
        // The page keeps only this pointer, so data has to live as long as the page is drawn.
        page.manifest_entry = &data;
        page.answer = ComputedAnswer{};
        page.answer->solved = true;
        page.answer->outcome = qo::Outcome::Solved;
        page.answer->explanation = "A 3 kg body at 4 m/s carries 24 J.";
    }
    void draw() {
        frame([&] { explanation_pane(context, palette, rect, page, bookkeeping); });
    }
    CapData data;
    CapabilityPage page;
    const Rect rect{700, 20, 1100, 320};
};

TEST_F(PanesExplanationPane, RecordsRegionAndScrollsByItsName) {
    draw();
    EXPECT_EQ(region("explanation"), rect);
    EXPECT_EQ(bookkeeping.current.scroll_offsets.at("explanation"), 0);

    bookkeeping.scroll_request = ScrollRequest{"details", ScrollKind::By, 100};
    draw();
    EXPECT_EQ(bookkeeping.current.scroll_offsets.at("explanation"), 0);
    EXPECT_TRUE(bookkeeping.scroll_request);  // not this area's name: left pending

    bookkeeping.scroll_request = ScrollRequest{"explanation", ScrollKind::By, 100};
    draw();
    EXPECT_FALSE(bookkeeping.scroll_request);
    EXPECT_FLOAT_EQ(bookkeeping.current.scroll_offsets.at("explanation"), 100);
}

TEST_F(PanesExplanationPane, DrawsWithoutManifestDataOrAnswer) {
    page.manifest_entry = nullptr;
    page.answer.reset();
    draw();
    EXPECT_TRUE(has_region("explanation"));
    draw();
    EXPECT_EQ(bookkeeping.current.scroll_offsets.at("explanation"), 0);
}

}  // namespace
}  // namespace qorvel
