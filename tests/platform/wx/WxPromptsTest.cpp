// The toolkit's message boxes on the screen, found as the X server shows them: centred on
// their parent window, and a box asked for before the window is shown (a program's start-up)
// opening once it is, over it. The boxes are answered by a key press, as a user does.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <optional>
#include <string>

#include "WxTestSupport.h"
#include "platform/wx/ShownWindows.h"
#include "platform/wx/WxPrompts.h"

namespace {

// Answers the box titled `caption` with Enter once it is on the screen, keeping where it
// was.
class BoxAnswer : public ShownWindowAnswer {
public:
    explicit BoxAnswer(const std::string& caption)
        : ShownWindowAnswer(caption, [this](const wxRect& box) {
              sim_.MouseMove(box.GetPosition() + wxPoint(box.width / 2, box.height / 2));
              sim_.Char(WXK_RETURN);
          }) {}

private:
    wxUIActionSimulator sim_;
};

std::optional<wxRect> WindowTitled(const std::string& title) {
    return ShownWindowTitled(title);
}

void ExpectCentredOn(const wxRect& box, const wxRect& frame) {
    EXPECT_NEAR(box.x + box.width / 2, frame.x + frame.width / 2, 4);
    EXPECT_NEAR(box.y + box.height / 2, frame.y + frame.height / 2, 4);
}

// A frame, not shown yet, and the prompts with it as their parent.
class WxPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "Box Parent", wxPoint(500, 300), wxSize(600, 400));
        prompts.SetParent(frame);
    }
    void TearDown() override {
        frame->Destroy();
        RunEventsFor(20);
    }
    wxFrame* frame = nullptr;
    WxPrompts prompts;
};

TEST_F(WxPromptsTest, ABoxIsCentredOnItsParent) {
    frame->Move(60, 40);
    frame->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return WindowTitled("Box Parent").has_value(); }));
    BoxAnswer answer("Centred Question");
    EXPECT_EQ(prompts.ShowMessage("Do you want to go on?", "Centred Question",
                                  MessageButtons::YesNo, MessageIcon::Question),
              MessageResult::Yes);
    ASSERT_TRUE(answer.seen);
    ExpectCentredOn(*answer.seen, frame->GetScreenRect());
}

TEST_F(WxPromptsTest, ABoxOfAWindowNotShownYetOpensOverItWhenItIsShown) {
    BoxAnswer answer("Late Box");
    // Asked while the window is being made: the answer comes at once, the box later.
    EXPECT_EQ(prompts.ShowMessage("Failure to create Direct Sound object", "Late Box",
                                  MessageButtons::Ok, MessageIcon::None),
              MessageResult::Ok);
    EXPECT_FALSE(answer.seen.has_value()) << "the box opened before its window";
    RunEventsFor(100);
    EXPECT_FALSE(WindowTitled("Late Box").has_value());
    frame->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return answer.seen.has_value(); }, 5000));
    ExpectCentredOn(*answer.seen, frame->GetScreenRect());
    EXPECT_TRUE(RunEventsUntil([&] { return !WindowTitled("Late Box").has_value(); }));
}

TEST_F(WxPromptsTest, ABoxWaitingForAWindowThatNeverCameOpensWhenThePromptsLetGo) {
    prompts.ShowMessage("The window could not be made", "Lost Box", MessageButtons::Ok,
                        MessageIcon::Warning);
    BoxAnswer answer("Lost Box");
    prompts.SetParent(nullptr);
    EXPECT_TRUE(answer.seen.has_value());
}

// A question whose first answer destroys something: Cancel is the default (Enter), Esc
// cancels, and only the Overwrite button's key overwrites.
TEST_F(WxPromptsTest, AnOverwriteQuestionOverwritesOnlyOnItsButton) {
    frame->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return WindowTitled("Box Parent").has_value(); }));
    struct Answer {
        int key;
        int modifiers;
        MessageResult result;
    };
    for (const Answer& a : {Answer{WXK_RETURN, wxMOD_NONE, MessageResult::Cancel},
                            Answer{WXK_ESCAPE, wxMOD_NONE, MessageResult::Cancel},
                            Answer{'o', wxMOD_ALT, MessageResult::Overwrite}}) {
        SCOPED_TRACE(a.key);
        wxUIActionSimulator sim;
        ShownWindowAnswer answer("File Changed", [&](const wxRect& box) {
            sim.MouseMove(box.GetPosition() + wxPoint(box.width / 2, box.height / 2));
            sim.Char(a.key, a.modifiers);
        });
        EXPECT_EQ(prompts.ShowMessage("\"main.oob\" was changed by another program.",
                                      "File Changed", MessageButtons::OverwriteCancel,
                                      MessageIcon::Warning),
                  a.result);
        ASSERT_TRUE(answer.seen);
        ExpectCentredOn(*answer.seen, frame->GetScreenRect());
        EXPECT_TRUE(RunEventsUntil([&] { return !WindowTitled("File Changed").has_value(); }));
    }
}

} // namespace
