// The chat dialog through its controls: a typed line goes out with the player's name (in
// brackets for the own side only) and into the own log; a log past 1023 characters keeps
// its last 1023, whole characters only.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "DialogDriving.h"
#include "shell/game/CommDialog.h"

namespace {

class CommDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(0, 0), wxSize(800, 600));
        parent->Show();
        RunEventsUntil([&] { return parent->IsShownOnScreen(); });
        dialog = new CommDialog(parent, "Anna", [this](bool sideOnly, const std::string& line) {
            sent.emplace_back(sideOnly, line);
        });
        dialog->Show();
        RunEventsUntil([&] { return dialog->IsShownOnScreen(); });
    }
    void TearDown() override {
        dialog->Destroy();
        parent->Destroy();
        RunEventsFor(10);
    }
    // Types a line into the input and presses Enter.
    void TypeLine(const char* text) {
        dialog->Raise();
        dialog->Input()->SetFocus();
        RunEventsUntil([&] { return dialog->Input()->HasFocus(); });
        sim.Text(text);
        RunEventsUntil([&] { return dialog->Input()->GetValue() == text; });
        const std::size_t before = sent.size();
        sim.Char(WXK_RETURN);
        RunEventsUntil([&] { return sent.size() > before; });
    }

    wxFrame* parent = nullptr;
    CommDialog* dialog = nullptr;
    wxUIActionSimulator sim;
    std::vector<std::pair<bool, std::string>> sent;
};

TEST_F(CommDialogTest, ATypedLineGoesOutWithTheNameAndIntoTheOwnLog) {
    EXPECT_EQ(dialog->GetTitle(), "Comm Dialog");
    TypeLine("hello all");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(false, std::string("Anna: hello all")));
    EXPECT_EQ(dialog->Input()->GetValue(), "");
    EXPECT_EQ(dialog->Log()->GetValue(), "Anna: hello all");
    // For the own side only: the box by a real click, the name in brackets.
    ClickAndWait(sim, dialog->SideOnlyBox(), [&] { return dialog->SideOnlyBox()->GetValue(); });
    TypeLine("flank left");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], std::make_pair(true, std::string("(Anna): flank left")));
    EXPECT_EQ(dialog->Log()->GetValue(), "Anna: hello all\n(Anna): flank left");
}

TEST_F(CommDialogTest, ALogPastItsLimitKeepsItsLastCharacters) {
    // Lines of multi-byte characters, so that a cut by bytes would split one.
    const std::string line = "\xc3\xa9t\xc3\xa9 " + std::string(95, 'x'); // 100 characters
    for (int i = 0; i < 12; ++i)
        dialog->AddLine(line);
    TypeLine("last words");
    const wxString log = dialog->Log()->GetValue();
    EXPECT_EQ(log.length(), CommDialog::kMaxLog);
    EXPECT_TRUE(log.EndsWith("\nAnna: last words"));
    // The cut falls inside a line; what is kept reads back as whole characters.
    EXPECT_FALSE(log.StartsWith(wxString::FromUTF8(line)));
    EXPECT_EQ(wxString::FromUTF8(std::string(log.utf8_str())), log);
    // The rule itself at its edge: exactly 1023 stays whole, one more loses the first.
    const wxString full(wxUniChar('a'), CommDialog::kMaxLog - 2);
    EXPECT_EQ(CommDialog::AppendToLog(full, "b").length(), CommDialog::kMaxLog);
    EXPECT_TRUE(CommDialog::AppendToLog(full, "b").StartsWith("a"));
    EXPECT_EQ(CommDialog::AppendToLog(full, "bc"), full.Mid(1) + "\nbc");
    EXPECT_EQ(CommDialog::AppendToLog("", "first"), "first");
}

} // namespace
