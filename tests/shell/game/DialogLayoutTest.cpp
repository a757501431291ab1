// Every dialog of the game, with the demo's data and with long names, is laid out for its
// texts at the default font: each control lies inside its parent's client area and is at
// least as large as its best size (lists and trees at least as wide: they scroll down; and
// narrower only when they scroll sideways and a wider one would take the dialog off the
// screen), and the dialog fits the screen. Every dialog class of the game's sources has an
// entry in the dialog gallery, so that a new dialog is measured (and pictured by make
// screenshots) as well.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ai/AiControl.h"
#include "common/ProgramSettings.h"
#include "platform/Prompts.h"
#include "shell/wx/DataReportDialog.h"
#include "shell/wx/LabelledBox.h"
#include "shell/wx/UnitListBox.h"
#include "tests/platform/wx/WxTestSupport.h"
#include "tests/shell/gallery/DialogGallery.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOwnerWidth = 1280, kOwnerHeight = 800;

std::string Describe(const wxWindow* w) {
    std::ostringstream out;
    out << wxString(w->GetClassInfo()->GetClassName()).utf8_str() << " \""
        << w->GetLabel().utf8_str() << "\" (id " << w->GetId() << ")";
    return out.str();
}

// What a control must show whole: texts and buttons in both directions, lists, unit lists
// and trees across (they scroll down), edit fields not at all (they scroll along what is
// typed).
enum class Fit { Both, Width, None };

Fit FitOf(const wxWindow* w) {
    if (dynamic_cast<const wxStaticText*>(w) || dynamic_cast<const wxButton*>(w) ||
        dynamic_cast<const wxCheckBox*>(w) || dynamic_cast<const wxRadioButton*>(w) ||
        dynamic_cast<const wxStaticBox*>(w) || dynamic_cast<const wxChoice*>(w))
        return Fit::Both;
    if (dynamic_cast<const wxComboBox*>(w))
        return Fit::Width;
    if (dynamic_cast<const wxListBox*>(w) || dynamic_cast<const wxTreeCtrl*>(w) ||
        dynamic_cast<const UnitListBox*>(w))
        return Fit::Width;
    return Fit::None;
}

// Whether a list or tree shows rows beyond its width by scrolling sideways.
bool ScrollsSideways(const wxWindow* w) {
    return dynamic_cast<const wxTreeCtrl*>(w) ||
           (dynamic_cast<const wxListBox*>(w) && w->HasFlag(wxLB_HSCROLL));
}

// Every shown control under `parent` of the dialog: inside its parent's client area and not
// smaller than its best size.
void CheckChildren(const wxWindow* parent, const wxDialog& dialog, const wxRect& screen,
                   const std::string& where) {
    const wxSize area = parent->GetClientSize();
    for (const wxWindow* w : parent->GetChildren()) {
        if (!w->IsShown() || w->IsTopLevel())
            continue;
        const wxRect r = w->GetRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.GetRight() < area.x && r.GetBottom() < area.y)
            << where << ": " << Describe(w) << " at " << r.x << ", " << r.y << " " << r.width
            << " x " << r.height << " lies outside " << area.x << " x " << area.y;
        const wxSize best = w->GetBestSize();
        switch (FitOf(w)) {
        case Fit::Both:
            EXPECT_TRUE(r.width >= best.x && r.height >= best.y)
                << where << ": " << Describe(w) << " is " << r.width << " x " << r.height
                << ", its text needs " << best.x << " x " << best.y;
            break;
        case Fit::Width:
            // A list as wide as its rows would take the dialog off the screen: it scrolls.
            if (r.width < best.x &&
                !(ScrollsSideways(w) && dialog.GetSize().x + best.x - r.width >= screen.width))
                ADD_FAILURE() << where << ": " << Describe(w) << " is " << r.width
                              << " wide and cuts its rows, which need " << best.x << " (dialog "
                              << dialog.GetSize().x << ", screen " << screen.width << ")";
            break;
        case Fit::None:
            break;
        }
        // A group box's label needs its frame's margin beside it, which its best size
        // leaves out.
        if (dynamic_cast<const wxStaticBox*>(w) && !w->GetLabel().empty()) {
            const int label = w->GetTextExtent(w->GetLabel()).x + GroupBoxLabelMargin(*w);
            EXPECT_GE(r.width, label) << where << ": " << Describe(w) << " cuts its label";
        }
        CheckChildren(w, dialog, screen, where);
    }
}

class DialogLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(KV_BUILD_DIR "/run");
        ProgramSettings::Current().dataFolder = ".";
        Prompts::Install(&prompts_);
        owner_ =
            new wxFrame(nullptr, wxID_ANY, "kv", wxPoint(0, 0), wxSize(kOwnerWidth, kOwnerHeight));
        owner_->Show();
        RunEventsUntil([&] { return owner_->IsShownOnScreen(); });
    }
    void TearDown() override {
        owner_->Destroy();
        RunEventsFor(20);
        Prompts::Install(nullptr);
        ProgramSettings::Reset();
        fs::current_path(previous_);
    }
    wxFrame* owner_ = nullptr;

private:
    ScriptedPrompts prompts_;
    fs::path previous_;
};

TEST_F(DialogLayoutTest, NoDialogCutsItsControlsWithTheDemosNamesOrLongOnes) {
    for (const bool longNames : {false, true}) {
        DialogGallery::Variant variant(longNames);
        ASSERT_TRUE(variant.Ok());
        for (const DialogGallery::Entry& entry : DialogGallery::Entries()) {
            const std::string where =
                std::string(entry.picture) + (longNames ? " with long names" : "");
            bool shown = false;
            entry.show(variant.For(owner_), [&](wxDialog& d) {
                shown = true;
                const int display = wxDisplay::GetFromWindow(&d);
                const wxRect screen =
                    wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display))
                        .GetClientArea();
                const wxSize size = d.GetSize();
                EXPECT_TRUE(size.x <= screen.width && size.y <= screen.height)
                    << where << ": the dialog is " << size.x << " x " << size.y
                    << " on a screen of " << screen.width << " x " << screen.height;
                CheckChildren(&d, d, screen, where);
            });
            EXPECT_TRUE(shown) << where << " was not shown";
        }
    }
}

// The data reports have their templates' sizes in dialog units, the normal one (and the
// parameter report) 396 x 210 with an edit field of 382 x 177, the big one 563 x 287 with
// one of 552 x 257; OK and Help stand whole below the field.
TEST_F(DialogLayoutTest, TheDataReportsHaveTheirTemplatesSizes) {
    DialogGallery::Variant variant(false);
    ASSERT_TRUE(variant.Ok());
    const DialogGallery::Data data = variant.For(owner_);
    struct Case {
        const char* name;
        DataReportDialog* dialog;
        wxSize size, field;
    };
    const Case cases[] = {
        {"parameters", DataReportDialog::ForParameters(owner_, data.battle->params),
         wxSize(396, 210), wxSize(382, 177)},
        {"weapons", DataReportDialog::ForWeapons(owner_, *data.database, false), wxSize(396, 210),
         wxSize(382, 177)},
        {"big weapons", DataReportDialog::ForWeapons(owner_, *data.database, true),
         wxSize(563, 287), wxSize(552, 257)},
    };
    for (const Case& c : cases) {
        DataReportDialog& d = *c.dialog;
        d.Show();
        RunEventsUntil([&] { return d.IsShownOnScreen(); });
        EXPECT_EQ(d.GetClientSize(), d.ConvertDialogToPixels(c.size)) << c.name;
        EXPECT_EQ(d.Text()->GetSize(), d.ConvertDialogToPixels(c.field)) << c.name;
        const wxRect field = d.Text()->GetRect();
        for (const int id :
             {static_cast<int>(wxID_OK), static_cast<int>(DataReportDialog::kHelp)}) {
            const wxRect button = d.FindWindow(id)->GetRect();
            EXPECT_GE(button.y, field.GetBottom()) << c.name;
            EXPECT_LE(button.GetBottom(), d.GetClientSize().y - 1) << c.name;
        }
        d.Destroy();
    }
    RunEventsFor(20);
}

// The dialog classes the game's sources declare, with what they derive from.
std::set<std::string> DialogClassesOfTheSources() {
    const std::regex declaration(
        R"(class\s+(\w+)\s*:\s*public\s+(wxDialog|ListDialog|FormationListDialog|HexListDialog)\b)");
    std::set<std::string> found;
    for (const char* folder : {"shell/game", "shell/wx"})
        for (const auto& file : fs::directory_iterator(fs::path(KV_SOURCE_DIR) / folder)) {
            if (file.path().extension() != ".h")
                continue;
            std::ifstream in(file.path());
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
                 it != std::sregex_iterator(); ++it)
                found.insert((*it)[1]);
        }
    return found;
}

TEST(DialogGalleryTest, EveryDialogClassOfTheGameHasAnEntry) {
    // The bases of the list dialogs and the window they all run in are shown through them.
    const std::set<std::string> shownThroughOthers = {"ListDialogWindow", "FormationListDialog",
                                                      "HexListDialog"};
    std::set<std::string> entries;
    for (const DialogGallery::Entry& e : DialogGallery::Entries())
        entries.insert(e.name);
    const std::set<std::string> classes = DialogClassesOfTheSources();
    EXPECT_GT(classes.size(), 20u);
    for (const std::string& name : classes) {
        if (!shownThroughOthers.count(name)) {
            EXPECT_TRUE(entries.count(name)) << name << " has no entry in the dialog gallery";
        }
    }
    for (const std::string& name : entries) {
        EXPECT_TRUE(classes.count(name)) << name << " is no dialog class of the sources";
    }
}

} // namespace
