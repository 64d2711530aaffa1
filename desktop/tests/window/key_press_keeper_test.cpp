// Tests of key presses kept between frames.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>

#include "platform/key_press_keeper.h"

namespace qorvel {
namespace {

// Checks how KeyPressKeeper shows ImGui the keys that go down and up again between two frames. A
// test plays GLFW events through event, which tells the keeper and then updates KeysDown;
// before_frame then stands for the start of a frame, and io holds what that frame would see.
// before_frame returns true when it has kept something that the following call must release or
// bring in. Events played between two before_frame calls form one burst, and their order decides
// which keys share a frame. No real ImGui frame runs, so queued characters stay until a test
// removes them.
class KeyPressKeeperTest : public ::testing::Test {
protected:
    void SetUp() override { context_ = ImGui::CreateContext(); }
    void TearDown() override { ImGui::DestroyContext(context_); }

    // What the toolkit's own callback does with the same event.
    void event(int key, int action) {
        // The keeper is told first, so KeysDown still holds the state before the event while it
        // runs.
        keeper.on_key_event(key, action);
        // Anything but a release counts as down, key repeats included.
        io().KeysDown[key] = action != GLFW_RELEASE;
    }
    ImGuiIO& io() { return ImGui::GetIO(); }

    KeyPressKeeper keeper;

private:
    ImGuiContext* context_ = nullptr;
};

TEST_F(KeyPressKeeperTest, PressAndReleaseBetweenFramesIsSeenForOneFrame) {
    // Ctrl+A typed faster than a frame.
    event(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    event(GLFW_KEY_A, GLFW_PRESS);
    event(GLFW_KEY_A, GLFW_RELEASE);
    event(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    // The events have already left both keys up in KeysDown, so it is this call that puts them
    // down again and sets KeyCtrl.
    EXPECT_TRUE(keeper.before_frame(io()));
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_A]);
    EXPECT_TRUE(io().KeyCtrl);
    // The second call lets go of what the first one kept; nothing is left over, hence false.
    EXPECT_FALSE(keeper.before_frame(io()));
    EXPECT_FALSE(io().KeysDown[GLFW_KEY_A]);
    EXPECT_FALSE(io().KeyCtrl);
}

TEST_F(KeyPressKeeperTest, ModifierLetGoInTheSameBurstStillCounts) {
    event(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    keeper.before_frame(io());
    EXPECT_TRUE(io().KeyCtrl);
    event(GLFW_KEY_A, GLFW_PRESS);
    event(GLFW_KEY_A, GLFW_RELEASE);
    event(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    // Ctrl was already seen held in the frame before. It is kept for this one too, because A was
    // pressed while it was down.
    EXPECT_TRUE(keeper.before_frame(io()));
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_A]);
    EXPECT_TRUE(io().KeyCtrl);
    keeper.before_frame(io());
    EXPECT_FALSE(io().KeyCtrl);

    // Without a key pressed under it, letting go of Ctrl is seen at once.
    event(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    keeper.before_frame(io());
    event(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    // False, since no key was pressed under Ctrl and so nothing has to be kept.
    EXPECT_FALSE(keeper.before_frame(io()));
    EXPECT_FALSE(io().KeyCtrl);

    // Ctrl let go before the next key is pressed: that key is no shortcut.
    event(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    keeper.before_frame(io());
    event(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    // X goes down after the release of Ctrl, so it is shown alone: the order within the burst
    // counts, not just which keys took part.
    event(GLFW_KEY_X, GLFW_PRESS);
    event(GLFW_KEY_X, GLFW_RELEASE);
    io().AddInputCharacter('x');
    EXPECT_TRUE(keeper.before_frame(io()));
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_X]);
    EXPECT_FALSE(io().KeyCtrl);
    // With no modifier kept, the character is not held back either.
    EXPECT_EQ(io().InputQueueCharacters.Size, 1) << "the letter is typed at once";
}

TEST_F(KeyPressKeeperTest, KeysPressedAfterAKeptModifierWasLetGoWaitAFrame) {
    // "A" typed with Shift, then Enter, all between two frames: the Enter is
    // no Shift+Enter.
    event(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS);
    event(GLFW_KEY_A, GLFW_PRESS);
    event(GLFW_KEY_A, GLFW_RELEASE);
    event(GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE);
    event(GLFW_KEY_ENTER, GLFW_PRESS);
    event(GLFW_KEY_ENTER, GLFW_RELEASE);
    EXPECT_TRUE(keeper.before_frame(io()));
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_A]);
    EXPECT_TRUE(io().KeyShift);
    EXPECT_FALSE(io().KeysDown[GLFW_KEY_ENTER]);
    // The burst is spread over two frames: Shift with A first, then Enter alone. The third call
    // finds nothing left and returns false.
    EXPECT_TRUE(keeper.before_frame(io()));
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_ENTER]);
    EXPECT_FALSE(io().KeyShift);
    EXPECT_FALSE(keeper.before_frame(io()));
    EXPECT_FALSE(io().KeysDown[GLFW_KEY_ENTER]);

    // Shift+Enter typed faster than a frame stays one.
    event(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS);
    event(GLFW_KEY_ENTER, GLFW_PRESS);
    event(GLFW_KEY_ENTER, GLFW_RELEASE);
    event(GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE);
    // Here Enter went down before Shift was let go, so the two belong to the same frame.
    EXPECT_TRUE(keeper.before_frame(io()));
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_ENTER]);
    EXPECT_TRUE(io().KeyShift);

    // Enter still held when the frame comes: shown only the frame after.
    keeper.before_frame(io());
    event(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS);
    event(GLFW_KEY_B, GLFW_PRESS);
    event(GLFW_KEY_B, GLFW_RELEASE);
    event(GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE);
    // No release is played for this Enter. It is hidden for the frame that shows Shift with B,
    // then stays down by itself.
    event(GLFW_KEY_ENTER, GLFW_PRESS);
    keeper.before_frame(io());
    EXPECT_TRUE(io().KeyShift);
    EXPECT_FALSE(io().KeysDown[GLFW_KEY_ENTER]);
    keeper.before_frame(io());
    EXPECT_FALSE(io().KeyShift);
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_ENTER]);
    keeper.before_frame(io());
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_ENTER]) << "held down";
}

TEST_F(KeyPressKeeperTest, CharactersTypedBehindAKeptCtrlWaitAFrame) {
    io().AddInputCharacter('x');  // typed before: comes first
    keeper.before_frame(io());
    EXPECT_EQ(io().InputQueueCharacters.Size, 1);
    // Emptied by hand, as no frame in this test uses the characters up.
    io().InputQueueCharacters.resize(0);

    event(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    event(GLFW_KEY_A, GLFW_PRESS);
    event(GLFW_KEY_A, GLFW_RELEASE);
    event(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    // Typed after Ctrl was let go, but the coming frame still shows Ctrl, so the keeper holds the
    // character back.
    io().AddInputCharacter('G');
    EXPECT_TRUE(keeper.before_frame(io()));
    EXPECT_TRUE(io().KeyCtrl);
    EXPECT_EQ(io().InputQueueCharacters.Size, 0) << "a text field would drop them under Ctrl";
    io().AddInputCharacter('C');
    EXPECT_FALSE(keeper.before_frame(io()));
    EXPECT_FALSE(io().KeyCtrl);
    // The held G is put in front of C, which came later, so the typing order survives the wait.
    ASSERT_EQ(io().InputQueueCharacters.Size, 2);
    EXPECT_EQ(io().InputQueueCharacters[0], 'G');
    EXPECT_EQ(io().InputQueueCharacters[1], 'C');
}

TEST_F(KeyPressKeeperTest, HeldKeysAndKeysPressedAgainStayDown) {
    event(GLFW_KEY_ENTER, GLFW_PRESS);
    EXPECT_FALSE(keeper.before_frame(io())) << "a key still down needs no keeping";
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_ENTER]);

    event(GLFW_KEY_B, GLFW_PRESS);
    event(GLFW_KEY_B, GLFW_RELEASE);
    EXPECT_TRUE(keeper.before_frame(io()));
    // Pressed again and held before the next frame: not released.
    event(GLFW_KEY_B, GLFW_PRESS);
    // This frame was due to release the B kept by the last one; the new press cancels that, as B
    // really is down now.
    keeper.before_frame(io());
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_B]);
    EXPECT_TRUE(io().KeysDown[GLFW_KEY_ENTER]);
}

TEST_F(KeyPressKeeperTest, KeysOutsideTheTableAreIgnored) {
    // Both calls go straight to the keeper: GLFW_KEY_UNKNOWN is -1 and 100000 is far too large, so
    // event would write outside KeysDown.
    keeper.on_key_event(GLFW_KEY_UNKNOWN, GLFW_PRESS);
    keeper.on_key_event(100000, GLFW_PRESS);
    EXPECT_FALSE(keeper.before_frame(io()));
}

}  // namespace
}  // namespace qorvel
