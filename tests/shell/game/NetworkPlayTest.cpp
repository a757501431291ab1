// Network play in the frame over TCP on 127.0.0.1, against a windowless peer: the frame as
// host takes a caller, gives each side's units to its own players and chats by real keys;
// the frame as caller takes the host's battle, may not resync, and leaves its session when
// the host goes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AiWindowFixture.h"
#include "DialogDriving.h"
#include "SupportOfSide.h"
#include "common/ReinforcementEntry.h"
#include "net/BattleChecksum.h"
#include "net/KeyedBattleFile.h"
#include "shell/NetworkAddressSetting.h"
#include "shell/OobSearch.h"
#include "shell/UnitCommandRows.h"
#include "shell/game/AssignmentTreeCtrl.h"
#include "shell/game/CommDialog.h"
#include "shell/game/HostAddressDialog.h"
#include "shell/game/KeyDialog.h"
#include "shell/game/MultiDialog.h"
#include "shell/game/NetworkPlay.h"
#include "shell/game/PlayerDialog.h"
#include "shell/game/PlayerListBox.h"
#include "shell/game/ReleaseDialog.h"
#include "shell/game/ScheduleDialog.h"
#include "shell/game/SessionDialog.h"
#include "shell/game/SupportDialog.h"
#include "shell/game/TimerDialog.h"
#include "shell/wx/CounterListBox.h"
#include "shell/wx/CounterListDialog.h"
#include "shell/wx/FindDialog.h"
#include "shell/wx/OrgDialog.h"
#include "shell/wx/OrgTreeCtrl.h"
#include "tools/netpeer/HeadlessPeer.h"

namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

class NetworkPlayTest : public AiWindowTest {
protected:
    // Runs the frame's events and lets the peer take its frames until the condition holds.
    bool PumpUntil(HeadlessPeer& peer, const std::function<bool()>& done, int ms = 20000) {
        return RunEventsUntil(
            [&] {
                peer.Session().Drain();
                return done();
            },
            ms);
    }
    // A hex whose units belong to the side.
    HexPos HexOfSide(std::int32_t side) const {
        const AiControl& b = frame->Battle();
        for (std::int32_t x = 0; x < b.map.Width(); ++x)
            for (std::int32_t y = 0; y < b.map.Height(); ++y)
                if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == side)
                    return {x, y};
        return {};
    }
    // The peer hosts the demo; the frame calls it as Bert and joins the first side.
    void CallHost(HeadlessPeer& host, const std::ostringstream& out) {
        NetworkPlay& net = frame->Network();
        ASSERT_TRUE(net.StartCaller("Bert", "127.0.0.1", host.Port(), true));
        ASSERT_TRUE(PumpUntil(host, [&] { return net.Roster().Side(0).size() == 2; })) << out.str();
    }
    // The frame hosts the demo on a free port; the peer joins on the other side.
    void HostAndJoin(HeadlessPeer& caller) {
        NetworkPlay& net = frame->Network();
        ASSERT_TRUE(net.StartHost("Anna", "127.0.0.1", 0));
        ASSERT_TRUE(frame->StartUp());
        ASSERT_TRUE(caller.Join("127.0.0.1", net.Session().Port(), false));
    }
    bool Asked(const std::string& text) const {
        for (const auto& m : prompts.Messages())
            if (m.text == text)
                return true;
        return false;
    }
};

TEST_F(NetworkPlayTest, TheHostFrameTakesACallerGivesEachSideItsUnitsAndChats) {
    NetworkPlay& net = frame->Network();
    ASSERT_TRUE(net.StartHost("Anna", "127.0.0.1", 0));
    EXPECT_EQ(frame->Mode(), GameMode::kHost);
    // The host starts with an empty battle and opens the demo, which every caller is sent.
    EXPECT_TRUE(frame->Battle().map.Width() == 0 || HexOfSide(0).IsNone());
    ASSERT_TRUE(frame->StartUp());
    frame->SendState();
    ASSERT_NE(net.Chat(), nullptr);
    EXPECT_TRUE(net.Chat()->IsShown());

    std::ostringstream out;
    HeadlessPeer caller(kRunDir, out);
    ASSERT_TRUE(caller.Join("127.0.0.1", net.Session().Port(), false));
    ASSERT_TRUE(PumpUntil(caller, [&] {
        return net.Roster().Side(1).size() == 1 && caller.Loaded();
    })) << out.str();
    EXPECT_EQ(net.Roster().Side(0).front().name, "Anna");
    EXPECT_EQ(net.Roster().Side(1).front().name, "Caller");
    EXPECT_TRUE(net.IsLocalCommander(0));
    EXPECT_FALSE(net.IsLocalCommander(1));
    // The host commands its own side's units only.
    const HexPos own = HexOfSide(0), enemy = HexOfSide(1);
    ASSERT_FALSE(own.IsNone());
    ASSERT_FALSE(enemy.IsNone());
    EXPECT_TRUE(frame->CanCommandHex(own.x, own.y));
    EXPECT_FALSE(frame->CanCommandHex(enemy.x, enemy.y));
    const int first = 1;
    EXPECT_FALSE(frame->CanCommandUnits(&first, 1, enemy.x, enemy.y));

    // A chat line typed into the host's dialog reaches the caller.
    CommDialog& chat = *net.Chat();
    chat.Raise();
    chat.Input()->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return chat.Input()->HasFocus(); }));
    wxUIActionSimulator sim;
    sim.Text("ready");
    ASSERT_TRUE(RunEventsUntil([&] { return chat.Input()->GetValue() == "ready"; }));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil(caller, [&] {
        return out.str().find("chat Anna: ready") != std::string::npos;
    })) << out.str();
    EXPECT_EQ(chat.Log()->GetValue(), "Anna: ready");

    // The caller goes: its side is empty again and the host says so.
    caller.Session().Close();
    ASSERT_TRUE(RunEventsUntil([&] { return net.Roster().Side(1).empty(); }));
    EXPECT_TRUE(Asked("Player 'Caller' has left the game"));
    EXPECT_EQ(frame->Mode(), GameMode::kHost);
    frame->EndSession();
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
    EXPECT_FALSE(net.Active());
}

TEST_F(NetworkPlayTest, TheCallerFrameTakesTheHostsBattleAndLeavesWithTheHost) {
    std::ostringstream out;
    HeadlessPeer host(kRunDir, out);
    ASSERT_TRUE(host.Host("demo.scn", "127.0.0.1", 0));
    NetworkPlay& net = frame->Network();
    ASSERT_TRUE(net.StartCaller("Bert", "127.0.0.1", host.Port(), true));
    EXPECT_EQ(frame->Mode(), GameMode::kCaller);
    EXPECT_EQ(frame->LocalSide(), 0);
    ASSERT_TRUE(PumpUntil(host, [&] { return net.Roster().Side(0).size() == 2; })) << out.str();
    // The host commands the side; this player holds nothing yet.
    EXPECT_FALSE(net.IsLocalCommander(0));
    EXPECT_FALSE(frame->LocalCommanderMayAct());
    const HexPos own = HexOfSide(0);
    ASSERT_FALSE(own.IsNone());
    EXPECT_FALSE(frame->CanCommandHex(own.x, own.y));
    EXPECT_EQ(BattleChecksum(frame->Battle()), BattleChecksum(host.Battle()));

    Command(ModeFrame::kResync);
    EXPECT_EQ(MessageLine(), "Only the host can resync");

    // The host goes: the session ends and this machine is back in plain play.
    host.Session().Close();
    ASSERT_TRUE(RunEventsUntil([&] { return frame->Mode() == GameMode::kNone; }, 10000));
    EXPECT_TRUE(Asked("Connection to other players has been lost"));
    EXPECT_FALSE(net.Active());
}

TEST_F(NetworkPlayTest, TheMultiPlayerDialogSwitchesAPlayerAndAssignsItAnOrganisation) {
    NetworkPlay& net = frame->Network();
    std::ostringstream out;
    HeadlessPeer caller(kRunDir, out);
    ASSERT_NO_FATAL_FAILURE(HostAndJoin(caller));
    ASSERT_TRUE(
        PumpUntil(caller, [&] { return net.Roster().Side(1).size() == 1 && caller.Loaded(); }));

    Command(ModeFrame::kMultiPlayerDialog);
    MultiDialog* dialog = net.Multi();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(dialog->GetTitle(), "Multi-Player Dialog");
    EXPECT_EQ(dialog->List(0)->GetItemCount(), 1u);
    EXPECT_EQ(dialog->List(1)->GetItemCount(), 1u);
    EXPECT_TRUE(dialog->FindWindow(MultiDialog::kSwitch)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(MultiDialog::kAssign)->IsEnabled());
    wxUIActionSimulator sim;

    // Switch: the caller's row, then the button; the caller now plays on the host's side.
    dialog->Raise();
    MoveMouseTo(sim, dialog->List(1), wxPoint(40, PlayerListBox::kRowHeight / 2));
    sim.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->SelectedSide() == 1; }));
    EXPECT_EQ(dialog->SelectedRow(), 0);
    ClickAndWait(sim, dialog->FindWindow(MultiDialog::kSwitch),
                 [&] { return net.Roster().Side(0).size() == 2; });
    ASSERT_EQ(net.Roster().Side(0).size(), 2u);
    EXPECT_TRUE(net.Roster().Side(1).empty());
    ASSERT_TRUE(PumpUntil(caller, [&] { return caller.Modes().localSide == 0; })) << out.str();
    EXPECT_EQ(dialog->List(0)->GetItemCount(), 2u);

    // Assign: the caller's row of side 0 and the first organisation under the root.
    MoveMouseTo(sim, dialog->List(0), wxPoint(40, PlayerListBox::kRowHeight * 3 / 2));
    sim.MouseClick();
    ASSERT_TRUE(
        RunEventsUntil([&] { return dialog->SelectedSide() == 0 && dialog->SelectedRow() == 1; }));
    AssignmentTreeCtrl* tree = dialog->Tree(0);
    tree->Expand(tree->GetRootItem());
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk());
    const OobNode* org = tree->NodeOf(first);
    ASSERT_NE(org, nullptr);
    wxRect box;
    ASSERT_TRUE(tree->GetBoundingRect(first, box, true));
    MoveMouseTo(sim, tree, wxPoint(box.x + 4, box.y + box.height / 2));
    sim.MouseClick();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->SelectedOrg() == org; }));
    ClickAndWait(sim, dialog->FindWindow(MultiDialog::kAssign),
                 [&] { return net.Roster().Side(0)[1].Holds(org); });
    EXPECT_TRUE(net.Roster().Side(0)[1].Holds(org));
    EXPECT_FALSE(net.Roster().Side(0)[0].Holds(org)) << "taken from its holder";
    // The tree shows the new holder's number.
    int image = tree->GetItemImage(first);
    EXPECT_EQ(image, 2);
    ASSERT_TRUE(PumpUntil(caller, [&] {
        return out.str().find("message Your org assignments have been changed") !=
               std::string::npos;
    })) << out.str();
    dialog->Close();
}

// Loading the battle again frees the organisations the multi-player dialog's trees
// showed: the dialog lets its selection go with them, and Assign takes the new battle's
// organisation once one is picked again.
TEST_F(NetworkPlayTest, AssignAfterTheBattleIsLoadedAgainTakesTheNewBattlesOrganisation) {
    NetworkPlay& net = frame->Network();
    ASSERT_TRUE(net.StartHost("Anna", "127.0.0.1", 0));
    ASSERT_TRUE(frame->StartUp());
    Command(ModeFrame::kMultiPlayerDialog);
    MultiDialog* dialog = net.Multi();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    dialog->Raise();
    wxUIActionSimulator sim;
    const auto pickFirstOrg = [&]() -> const OobNode* {
        AssignmentTreeCtrl* tree = dialog->Tree(0);
        tree->Expand(tree->GetRootItem());
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
        wxRect box;
        if (!first.IsOk() || !tree->GetBoundingRect(first, box, true))
            return nullptr;
        const OobNode* org = tree->NodeOf(first);
        MoveMouseTo(sim, tree, wxPoint(box.x + 4, box.y + box.height / 2));
        sim.MouseClick();
        return RunEventsUntil([&] { return dialog->SelectedOrg() == org; }) ? org : nullptr;
    };
    const OobNode* before = pickFirstOrg();
    ASSERT_NE(before, nullptr);
    const std::int32_t id = before->Id();

    ASSERT_TRUE(frame->StartUp()); // the scenario again, with an order of battle of its own
    EXPECT_EQ(dialog->SelectedOrg(), nullptr);
    ClickAndWait(sim, dialog->FindWindow(MultiDialog::kAssign),
                 [&] { return MessageLine() == "No selections have been made for assignment"; });
    EXPECT_EQ(MessageLine(), "No selections have been made for assignment");

    const OobNode* after = pickFirstOrg();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after, frame->Battle().oob.FindNode(id));
    ClickAndWait(sim, dialog->FindWindow(MultiDialog::kAssign),
                 [&] { return net.Roster().Side(0).back().Holds(after); });
    EXPECT_TRUE(net.Roster().Side(0).back().Holds(after));
    dialog->Close();
}

// The caller's multi-player dialog is open when the host's battle comes again: its trees
// show the new battle's order of battle, each organisation with the number of its holder,
// before the roster over them is shown.
TEST_F(NetworkPlayTest, TheCallersMultiPlayerDialogFollowsTheHostsBattleSentAgain) {
    std::ostringstream out;
    HeadlessPeer host(kRunDir, out);
    ASSERT_TRUE(host.Host("demo.scn", "127.0.0.1", 0));
    ASSERT_NO_FATAL_FAILURE(CallHost(host, out));
    NetworkPlay& net = frame->Network();
    Command(ModeFrame::kMultiPlayerDialog);
    MultiDialog* dialog = net.Multi();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    const auto firstTop = [&] {
        AssignmentTreeCtrl* tree = dialog->Tree(0);
        wxTreeItemIdValue cookie;
        return tree->GetFirstChild(tree->GetRootItem(), cookie);
    };
    ASSERT_TRUE(firstTop().IsOk());
    const OobNode* before = dialog->Tree(0)->NodeOf(firstTop());
    ASSERT_NE(before, nullptr);
    const std::int32_t id = before->Id();
    EXPECT_EQ(dialog->Tree(0)->GetItemImage(firstTop()), 1); // the host commands it

    const std::uint64_t loads = frame->battleLoads;
    host.Session().Peer()->SendStateTo(kAllPlayers);
    ASSERT_TRUE(PumpUntil(host, [&] { return frame->battleLoads > loads; })) << out.str();
    ASSERT_TRUE(firstTop().IsOk());
    const OobNode* after = dialog->Tree(0)->NodeOf(firstTop());
    EXPECT_EQ(after, frame->Battle().oob.FindNode(id));
    EXPECT_EQ(dialog->Tree(0)->GetItemImage(firstTop()), 1);
    EXPECT_TRUE(net.Roster().Side(0).front().Holds(id));
    dialog->Close();
}

// A list event of a dialog's list box, as a click or a double click on the row sends it.
void SendListEvent(wxListBox& list, wxEventType type, int row) {
    if (type == wxEVT_LISTBOX)
        list.SetSelection(row);
    wxCommandEvent e(type, list.GetId());
    e.SetInt(row);
    e.SetEventObject(&list);
    list.ProcessWindowEvent(e);
}

// A click on a dialog's button, as the button sends it.
void PressButton(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
}

// Each dialog over the caller's frame that keeps parts of the battle (rows of organisations,
// reinforcement entries, support entries, a group's units) is running when the host's battle
// comes again: from then on it shows the battle read, and what it answers is that battle's.
TEST_F(NetworkPlayTest, ADialogRunningWhenTheHostsBattleComesAgainAnswersFromTheBattleRead) {
    std::ostringstream out;
    HeadlessPeer host(kRunDir, out);
    ASSERT_TRUE(host.Host("demo.scn", "127.0.0.1", 0));
    // A support entry of the side to move, which the caller receives with the battle.
    ASSERT_NE(OneSupportEntryOfTheSideToMove(host.Battle()), nullptr);
    ASSERT_NO_FATAL_FAILURE(CallHost(host, out));
    const auto battleComesAgain = [&] {
        const std::uint64_t loads = frame->battleLoads;
        host.Session().Peer()->SendStateTo(kAllPlayers);
        return PumpUntil(host, [&] { return frame->battleLoads > loads; });
    };
    // Runs a list dialog with `drive` called once its window is on the screen.
    const auto runList = [&](ListDialog& dialog, const std::function<void()>& drive) {
        frame->CallAfter([&] {
            RunEventsUntil([&] { return dialog.Window() && dialog.Window()->IsShownOnScreen(); });
            drive();
            if (dialog.Window() && dialog.Window()->IsModal())
                dialog.Window()->EndModal(wxID_CANCEL);
        });
        return dialog.DoModal();
    };
    AiControl& b = frame->Battle();
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"find: OK takes the edit's name in the battle read",
         [&] {
             FindDialog dialog(frame, b);
             const int answer = RunModal(dialog, [&] {
                 dialog.Edit()->ChangeValue("Rifle Sq");
                 dialog.Search();
                 ASSERT_GT(dialog.List()->GetCount(), 0u);
                 ASSERT_TRUE(battleComesAgain()) << out.str();
                 EXPECT_EQ(dialog.List()->GetCount(), 0u);
                 PressButton(dialog, wxID_OK);
             });
             EXPECT_EQ(answer, wxID_OK);
             const std::vector<OobNode*> found = SearchOob(b.oob, "Rifle Squad");
             ASSERT_NE(dialog.Result(), nullptr);
             EXPECT_NE(std::find(found.begin(), found.end(), dialog.Result()), found.end());
         }},
        {"organisations: the tree is the battle read's",
         [&] {
             OrgDialog& dialog = *frame->Organizations();
             const auto firstTop = [&] {
                 wxTreeItemIdValue cookie;
                 return dialog.Tree()->GetFirstChild(dialog.Tree()->GetRootItem(), cookie);
             };
             std::int32_t id = -1;
             const int answer = RunModal(
                 dialog,
                 [&] {
                     ASSERT_TRUE(firstTop().IsOk());
                     dialog.Tree()->SelectItem(firstTop());
                     ASSERT_NE(dialog.Selected(), nullptr);
                     id = dialog.Selected()->Id();
                     ASSERT_TRUE(battleComesAgain()) << out.str();
                     EXPECT_EQ(dialog.Selected(), nullptr);
                     ASSERT_TRUE(firstTop().IsOk());
                     // Selecting it highlights its units on the map.
                     dialog.Tree()->SelectItem(firstTop());
                     RunEventsFor(50);
                     PressButton(dialog, wxID_OK);
                 },
                 [&] { return dialog.Run(); });
             EXPECT_EQ(answer, wxID_OK);
             ASSERT_NE(dialog.Selected(), nullptr);
             EXPECT_EQ(dialog.Selected(), b.oob.FindNode(id));
         }},
        {"support: Call calls the battle read's mission",
         [&] {
             SupportDialog dialog(frame, b);
             RunModal(dialog, [&] {
                 ASSERT_EQ(dialog.List()->GetCount(), 1u);
                 SendListEvent(*dialog.List(), wxEVT_LISTBOX, 0);
                 ASSERT_TRUE(battleComesAgain()) << out.str();
                 ASSERT_EQ(dialog.List()->GetCount(), 1u);
                 EXPECT_EQ(dialog.List()->GetSelection(), wxNOT_FOUND);
                 SendListEvent(*dialog.List(), wxEVT_LISTBOX, 0);
                 PressButton(dialog, SupportDialog::kButton);
             });
             const std::vector<SupportEntry*> entries = SupportEntriesOfSideToMove(b);
             ASSERT_EQ(entries.size(), 1u);
             EXPECT_EQ(entries.front()->availableTurn, b.turn.turn + 1);
         }},
        {"releases: a row is a formation of the battle read",
         [&] {
             ASSERT_FALSE(b.releases.IsEmpty());
             ReleaseDialog dialog(frame, b, nullptr);
             const int answer = runList(dialog, [&] {
                 wxListBox& list = *dialog.Window()->List();
                 ASSERT_GT(list.GetCount(), 0u);
                 SendListEvent(list, wxEVT_LISTBOX, 0);
                 ASSERT_TRUE(battleComesAgain()) << out.str();
                 EXPECT_EQ(dialog.SelectedFormation(), nullptr);
                 SendListEvent(list, wxEVT_LISTBOX, 0);
                 PressButton(*dialog.Window(), wxID_OK);
             });
             EXPECT_EQ(answer, wxID_OK);
             ASSERT_FALSE(b.releases.IsEmpty());
             EXPECT_EQ(dialog.SelectedFormation(), b.releases.Head()->value.formation);
         }},
        {"schedule: a double click shows a group of the battle read",
         [&] {
             ASSERT_FALSE(b.reinforcements.IsEmpty());
             ScheduleDialog dialog(frame, b, nullptr);
             const UnitGroup* viewed = nullptr;
             dialog.SetGroupViewer([&](const UnitGroup& g) { viewed = &g; });
             runList(dialog, [&] {
                 wxListBox& list = *dialog.Window()->List();
                 ASSERT_GT(list.GetCount(), 0u);
                 SendListEvent(list, wxEVT_LISTBOX, 0);
                 ASSERT_TRUE(battleComesAgain()) << out.str();
                 EXPECT_TRUE(dialog.GetSelectedHex().IsNone());
                 SendListEvent(list, wxEVT_LISTBOX_DCLICK, 0);
             });
             ASSERT_NE(viewed, nullptr);
             bool ours = false;
             for (const auto& r : b.reinforcements)
                 ours = ours || &r.group == viewed;
             EXPECT_TRUE(ours);
         }},
        {"a group's units: the dialog empties and ends",
         [&] {
             ASSERT_FALSE(b.reinforcements.IsEmpty());
             CounterListDialog dialog(frame, b.reinforcements.Head()->value.group, nullptr);
             ASSERT_GT(dialog.List()->GetItemCount(), 0u);
             const int answer = RunModal(dialog, [&] {
                 ASSERT_TRUE(battleComesAgain()) << out.str();
                 EXPECT_FALSE(dialog.IsModal());
             });
             EXPECT_EQ(answer, wxID_CANCEL);
             EXPECT_EQ(dialog.List()->GetItemCount(), 0u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
    }
}

// A box that received frames raise does not hold the session up: while it is open the
// frames that come after are taken (here a chat line, shown in the chat window).
TEST_F(NetworkPlayTest, FramesAreTakenWhileABoxTheyRaisedIsOpen) {
    // A box that stays open (running events as a modal box does) until the chat line shows.
    ScriptedPrompts box;
    Prompts::Install(&box);
    struct Restore {
        ScriptedPrompts& kept;
        ~Restore() { Prompts::Install(&kept); }
    } restore{prompts};
    NetworkPlay& net = frame->Network();
    std::ostringstream outA, outB;
    HeadlessPeer a(kRunDir, outA), b(kRunDir, outB);
    ASSERT_NO_FATAL_FAILURE(HostAndJoin(a));
    ASSERT_TRUE(PumpUntil(a, [&] { return net.Roster().Side(1).size() == 1 && a.Loaded(); }));
    ASSERT_TRUE(b.Join("127.0.0.1", net.Session().Port(), false));
    ASSERT_TRUE(PumpUntil(b, [&] { return net.Roster().Side(1).size() == 2 && b.Loaded(); }));
    ASSERT_NE(net.Chat(), nullptr);

    bool opened = false, shownWhileOpen = false;
    box.onMessage = [&](const std::string& text) {
        if (opened || text.find("has left the game") == std::string::npos)
            return;
        opened = true;
        b.Session().Transmit("c00Caller: still here");
        shownWhileOpen = PumpUntil(
            b, [&] { return net.Chat()->Log()->GetValue().Find("still here") != wxNOT_FOUND; });
    };
    a.Session().Close();
    ASSERT_TRUE(RunEventsUntil([&] { return net.Roster().Side(1).size() == 1; }));
    EXPECT_TRUE(RunEventsUntil([&] { return opened; }));
    EXPECT_TRUE(shownWhileOpen);
}

// A chat line beeps as Beep on Error stands now, not as it stood when the game started.
TEST_F(NetworkPlayTest, AChatLineBeepsAsBeepOnErrorStandsNow) {
    NetworkPlay& net = frame->Network();
    std::ostringstream out;
    HeadlessPeer caller(kRunDir, out);
    ASSERT_NO_FATAL_FAILURE(HostAndJoin(caller));
    ASSERT_TRUE(PumpUntil(caller, [&] { return caller.Loaded(); })) << out.str();
    const auto chatShown = [&](const char* text) {
        return PumpUntil(caller, [&] {
            return net.Chat() && net.Chat()->Log()->GetValue().Find(text) != wxNOT_FOUND;
        });
    };
    constexpr int kBeepOnError = 1203;
    if (!frame->Map().BeepOnError())
        Command(kBeepOnError);
    int before = prompts.Beeps();
    caller.Session().Transmit("c00Caller: first");
    ASSERT_TRUE(chatShown("first"));
    EXPECT_EQ(prompts.Beeps(), before + 1) << "a chat line with Beep on Error on";

    Command(kBeepOnError);
    ASSERT_FALSE(frame->Map().BeepOnError());
    before = prompts.Beeps();
    caller.Session().Transmit("c00Caller: second");
    ASSERT_TRUE(chatShown("second"));
    EXPECT_EQ(prompts.Beeps(), before) << "a chat line after Beep on Error was turned off";
}

// A host start on a port another program holds fails before anything was reset.
// Answers the modal dialogs of a start as they come, by caption, from a timer that runs
// inside their modal loops: each answer an action on the dialog, then a button.
class DialogAnswers {
public:
    struct Answer {
        std::string caption;
        std::function<void(wxDialog&)> act; // may be empty
        int button = wxID_OK;
    };
    explicit DialogAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        timer_.Start(20);
    }
    ~DialogAnswers() { timer_.Stop(); }
    std::size_t Left() const { return answers_.size() - next_; }

private:
    void Tick() {
        if (next_ >= answers_.size())
            return;
        const Answer& a = answers_[next_];
        for (wxWindow* w : wxTopLevelWindows) {
            auto* d = dynamic_cast<wxDialog*>(w);
            if (!d || !d->IsModal() || !d->IsShownOnScreen() || d->GetTitle() != a.caption)
                continue;
            ++next_;
            if (a.act)
                a.act(*d);
            // The dialog's own button: its values are taken as OK takes them.
            wxCommandEvent press(wxEVT_BUTTON, a.button);
            press.SetEventObject(d->FindWindow(a.button));
            d->ProcessWindowEvent(press);
            return;
        }
    }
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    wxTimer timer_;
};

// Cancel in the session choice leaves the mode and the player lists as they were; OK
// joins, the host's lists replacing the old ones.
TEST_F(NetworkPlayTest, CancellingTheSessionChoiceKeepsTheListsAndTheMode) {
    std::ostringstream out;
    HeadlessPeer host(kRunDir, out);
    ASSERT_TRUE(host.Host("demo.scn", "127.0.0.1", 0));
    NetworkAddressSetting{"127.0.0.1", host.Session().Port()}.Write(settings);
    NetworkPlay& net = frame->Network();
    net.Roster().AddPlayer("Kept", 0, 7, frame->Battle());
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(button == wxID_OK ? "OK" : "Cancel");
        // Joined, the caller commands the other side and is asked for the key: none.
        DialogAnswers answers({{PlayerDialog::kCaption, {}, wxID_OK},
                               {HostAddressDialog::kCaption, {}, wxID_OK},
                               {SessionDialog::kCaption, {}, button},
                               {KeyDialog::kCaption, {}, wxID_CANCEL}});
        Command(ModeFrame::kDirectPlayCaller);
        EXPECT_EQ(answers.Left(), 1u); // the key dialog comes once the caller has joined
        if (button == wxID_CANCEL) {
            EXPECT_EQ(frame->Mode(), GameMode::kNone);
            ASSERT_EQ(net.Roster().Side(0).size(), 1u);
            EXPECT_EQ(net.Roster().Side(0)[0].name, "Kept");
            EXPECT_FALSE(net.Active());
        } else {
            EXPECT_EQ(frame->Mode(), GameMode::kCaller);
            EXPECT_TRUE(PumpUntil(host, [&] {
                return net.Roster().SideOf(7) < 0 && net.Roster().SideOf(kHostPlayer) >= 0 &&
                       answers.Left() == 0;
            }));
        }
    }
}

// The timer dialog reads its text as a number from its start: text that is no number is 0,
// not a refusal.
TEST_F(NetworkPlayTest, TheTimerDialogReadsTextThatIsNoNumberAsZero) {
    NetworkPlay& net = frame->Network();
    ASSERT_TRUE(net.StartHost("Anna", "127.0.0.1", 0));
    const struct {
        const char* typed;
        std::int32_t minutes;
    } cases[] = {{"abc", 0}, {"12 minutes", 12}, {"", 0}, {" 7", 7}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.typed);
        frame->TestModes().turnTimerMinutes = 99;
        const std::string line = MessageLine();
        DialogAnswers answers(
            {{TimerDialog::kCaption,
              [&](wxDialog& d) { static_cast<TimerDialog&>(d).Edit()->ChangeValue(row.typed); },
              wxID_OK}});
        Command(ModeFrame::kSetTimer);
        EXPECT_EQ(answers.Left(), 0u);
        EXPECT_EQ(frame->Modes().turnTimerMinutes, row.minutes);
        EXPECT_EQ(MessageLine().find("The timer takes"), std::string::npos) << MessageLine();
    }
}

TEST_F(NetworkPlayTest, AHostStartOnAPortInUseKeepsTheLoadedBattle) {
    ASSERT_TRUE(frame->StartUp());
    const std::uint64_t before = BattleChecksum(frame->Battle());
    const int busy = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(busy, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(busy, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(busy, 1), 0);
    ASSERT_EQ(::getsockname(busy, reinterpret_cast<sockaddr*>(&a), &length), 0);

    EXPECT_FALSE(frame->Network().StartHost("Anna", "127.0.0.1", ntohs(a.sin_port)));
    ::close(busy);
    EXPECT_TRUE(Asked("Error establishing system as host"));
    EXPECT_EQ(frame->Mode(), GameMode::kNone);
    EXPECT_FALSE(frame->Network().Active());
    EXPECT_GT(frame->Battle().map.Width(), 0);
    EXPECT_EQ(BattleChecksum(frame->Battle()), before);
}

// The assignment trees are wide enough to show every organisation's name whole, even with
// every formation open, and the dialog still fits a screen of 1024 x 800.
TEST_F(NetworkPlayTest, TheMultiPlayerDialogShowsTheOrganisationsNamesWhole) {
    NetworkPlay& net = frame->Network();
    ASSERT_TRUE(net.StartHost("Anna", "127.0.0.1", 0));
    ASSERT_TRUE(frame->StartUp());
    Command(ModeFrame::kMultiPlayerDialog);
    MultiDialog* dialog = net.Multi();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_LE(dialog->GetSize().x, 1024);
    EXPECT_LE(dialog->GetSize().y, 800);
    for (std::int32_t side = 0; side < 2; ++side) {
        AssignmentTreeCtrl* tree = dialog->Tree(side);
        tree->ExpandAll();
        int items = 0;
        const std::function<void(const wxTreeItemId&)> check = [&](const wxTreeItemId& item) {
            wxRect box;
            if (tree->GetBoundingRect(item, box, true)) {
                ++items;
                EXPECT_LE(box.GetRight(), tree->GetClientSize().x)
                    << tree->GetItemText(item) << " of side " << side;
            }
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk();
                 c = tree->GetNextChild(item, cookie))
                check(c);
        };
        check(tree->GetRootItem());
        EXPECT_GT(items, 2) << "side " << side;
    }
    dialog->Close();
}

} // namespace

// The host changes its side ('q'): both machines exchange their side lists and the caller's
// side flips, so each player keeps its side relative to the host; the same side again sends
// nothing. A keyed battle file of the other side exchanges the host's session lists as well
// (nothing is sent; the state sent after it tells the caller), and the caller, still the
// commander opposite the host, may send its key.
TEST_F(NetworkPlayTest, TheHostsSideChangeExchangesTheRostersOnBothMachines) {
    NetworkPlay& net = frame->Network();
    std::ostringstream out;
    HeadlessPeer caller(kRunDir, out);
    ASSERT_NO_FATAL_FAILURE(HostAndJoin(caller));
    ASSERT_TRUE(PumpUntil(caller, [&] {
        return net.Roster().Side(1).size() == 1 && caller.Loaded() &&
               caller.Modes().localSide == 1 && caller.Roster().Side(0).size() == 1;
    })) << out.str();
    const std::uint32_t host = net.LocalId();
    const std::uint32_t callerId = net.Roster().Side(1).front().id;
    const auto sidesAre = [&](const SidePlayerLists& r, std::int32_t hostSide) {
        return r.IsCommander(host, hostSide) && r.IsCommander(callerId, 1 - hostSide);
    };

    frame->SetLocalSide(1);
    EXPECT_EQ(frame->LocalSide(), 1);
    EXPECT_TRUE(sidesAre(net.Roster(), 1));
    EXPECT_TRUE(net.IsLocalCommander(1));
    ASSERT_TRUE(PumpUntil(caller, [&] { return caller.Modes().localSide == 0; })) << out.str();
    EXPECT_TRUE(sidesAre(caller.Roster(), 1));
    frame->SetLocalSide(1);
    RunEventsFor(200);
    caller.Session().Drain();
    EXPECT_EQ(caller.Modes().localSide, 0);
    EXPECT_TRUE(sidesAre(caller.Roster(), 1));

    // Back to side 0 through a keyed file the host saved on side 0.
    std::ostringstream battle;
    ASSERT_TRUE(frame->Battle().WriteBattle(battle));
    std::stringstream file;
    ASSERT_TRUE(KeyedBattleFile::Write(file, 0, battle.str(), frame->SessionKey()));
    ASSERT_TRUE(frame->ReadKeyedBattle(file));
    EXPECT_EQ(frame->LocalSide(), 0);
    EXPECT_TRUE(sidesAre(net.Roster(), 0));
    frame->SendState();
    ASSERT_TRUE(PumpUntil(caller, [&] { return caller.Modes().localSide == 1; })) << out.str();
    EXPECT_TRUE(sidesAre(caller.Roster(), 0));
    caller.Session().SendKey("after the file");
    ASSERT_TRUE(RunEventsUntil([&] { return frame->SessionKey() != ""; })) << out.str();
    EXPECT_TRUE(net.Session().Peer()->Refusals().empty());
}
