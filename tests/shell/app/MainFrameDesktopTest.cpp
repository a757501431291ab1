// The main frame on the desktop: its window icons, and the keypad with the X server's
// NumLock really switched: a press of the Num_Lock key goes through the server, so the
// keypad's keys arrive as the digits (NumLock on) or as the cursor keys (off), as from a
// keyboard. The state is put back afterwards.

#include <wx/eventfilter.h>
#include <wx/iconbndl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "platform/wx/WxWindowHost.h"
#include "shell/wx/AcceleratorResource.h"
#include "tests/shell/app/MainFrameFixture.h"

namespace {

bool NumLockOn() {
    return wxGetKeyState(WXK_NUMLOCK);
}

// Presses Num_Lock when the state differs; true once the server reports the state asked.
bool SetNumLock(wxUIActionSimulator& sim, bool on) {
    if (NumLockOn() != on)
        sim.Char(WXK_NUMLOCK);
    return RunEventsUntil([&] { return NumLockOn() == on; }, 3000);
}

// The key codes of the key presses the toolkit delivers (their char hook events), in order.
class KeyDownRecorder : public wxEventFilter {
public:
    KeyDownRecorder() { wxEvtHandler::AddFilter(this); }
    ~KeyDownRecorder() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& e) override {
        if (e.GetEventType() == wxEVT_CHAR_HOOK)
            codes.push_back(static_cast<wxKeyEvent&>(e).GetKeyCode());
        return Event_Skip;
    }
    std::vector<int> codes;
};

class MainFrameKeypadTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        numLockBefore_ = NumLockOn();
    }
    void TearDown() override {
        SetNumLock(sim, numLockBefore_);
        MainFrameTest::TearDown();
    }
    wxUIActionSimulator sim;

private:
    bool numLockBefore_ = false;
};

TEST_F(MainFrameTest, TheWindowHasTheProgramIconInBothSizes) {
    Open(Line("demo.scn"));
    const wxIconBundle icons = frame->GetIcons();
    for (int size : {32, 16}) {
        const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << size;
        EXPECT_EQ(icon.GetWidth(), size);
        EXPECT_EQ(icon.GetHeight(), size);
    }
}

TEST_F(MainFrameKeypadTest, KeypadKeysGiveTheAcceleratorsCommandsWithNumLockOnAndOff) {
    Open(Line("demo.scn"));
    // The keypad digits of "ProgramAccel" without modifiers and their commands.
    const AcceleratorResource table = AcceleratorResource::Load("ProgramAccel");
    std::vector<int> digits, expected;
    for (int digit = 0; digit <= 9; ++digit)
        for (const AcceleratorResource::Entry& e : table.entries)
            if (e.key == AcceleratorResource::KeyCode("Num" + std::to_string(digit)) && !e.ctrl &&
                !e.alt && !e.shift) {
                digits.push_back(digit);
                expected.push_back(e.command);
            }
    ASSERT_EQ(digits.size(), 9u) << "every keypad digit but 5";
    // The commands are recorded and stopped there: the test is about keys, not moves.
    std::vector<int> commands;
    for (int id : expected)
        frame->Bind(
            wxEVT_MENU, [&commands, id](wxCommandEvent&) { commands.push_back(id); }, id);
    frame->Raise();
    frame->MapWindow()->DrawingArea()->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsActive() || wxWindow::FindFocus(); }));
    // The keys as they come: the digits with NumLock on, the cursor keys with it off.
    const std::vector<int> digitCodes = {WXK_NUMPAD0, WXK_NUMPAD1, WXK_NUMPAD2,
                                         WXK_NUMPAD3, WXK_NUMPAD4, WXK_NUMPAD6,
                                         WXK_NUMPAD7, WXK_NUMPAD8, WXK_NUMPAD9};
    const std::vector<int> cursorCodes = {WXK_NUMPAD_INSERT,   WXK_NUMPAD_END,  WXK_NUMPAD_DOWN,
                                          WXK_NUMPAD_PAGEDOWN, WXK_NUMPAD_LEFT, WXK_NUMPAD_RIGHT,
                                          WXK_NUMPAD_HOME,     WXK_NUMPAD_UP,   WXK_NUMPAD_PAGEUP};
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "NumLock on" : "NumLock off");
        ASSERT_TRUE(SetNumLock(sim, on));
        commands.clear();
        KeyDownRecorder keys;
        for (int digit : digits) {
            const std::size_t before = commands.size();
            sim.Char(WXK_NUMPAD0 + digit);
            EXPECT_TRUE(RunEventsUntil([&] { return commands.size() > before; }, 3000))
                << "keypad " << digit;
        }
        EXPECT_EQ(commands, expected);
        std::vector<int> pressed;
        for (int code : keys.codes)
            if (code != WXK_NUMLOCK && (pressed.empty() || pressed.back() != code))
                pressed.push_back(code);
        EXPECT_EQ(pressed, on ? digitCodes : cursorCodes);
    }
}

} // namespace
