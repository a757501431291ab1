/*
 * Builds each dialog of the game from the battle of a Variant and hands it to a callback while it
 * is up. A row of the table at the end leads to a Show function, which builds its dialog and
 * passes it to the helper that fits how the dialog runs: modeless, modal through its own run
 * function, or as a list dialog. The Data passed in only borrows the battle and database, so the
 * Variant must outlive every use of it. Some entries write to that battle, and entries shown later
 * from the same Variant find those changes.
 */
#include "tests/shell/gallery/DialogGallery.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ai/AiControl.h"
#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/HexMap.h"
#include "common/MapLabel.h"
#include "common/ReinforcementEntry.h"
#include "common/SupportEntry.h"
#include "common/UnitDatabase.h"
#include "display/DibImage.h"
#include "display/MaskedBitmap.h"
#include "display/TerrainView.h"
#include "net/SidePlayerLists.h"
#include "shell/UnitCommandRows.h"
#include "shell/game/ArrivedDialog.h"
#include "shell/game/ChooseDialog.h"
#include "shell/game/CommDialog.h"
#include "shell/game/FileSelDialog.h"
#include "shell/game/HostAddressDialog.h"
#include "shell/game/KeyDialog.h"
#include "shell/game/MultiDialog.h"
#include "shell/game/NewModemDialog.h"
#include "shell/game/PlayerDialog.h"
#include "shell/game/ReleaseDialog.h"
#include "shell/game/RuleDialog.h"
#include "shell/game/ScheduleDialog.h"
#include "shell/game/SessionDialog.h"
#include "shell/game/SupportDialog.h"
#include "shell/game/TargettingDialog.h"
#include "shell/game/TimerDialog.h"
#include "shell/game/VictoryDialog.h"
#include "shell/game/WithdrawalDialog.h"
#include "shell/wx/CounterListDialog.h"
#include "shell/wx/DataReportDialog.h"
#include "shell/wx/FindDialog.h"
#include "shell/wx/ListDialogWindow.h"
#include "shell/wx/LoadDialog.h"
#include "shell/wx/LocationDialog.h"
#include "shell/wx/ObjectiveDialog.h"
#include "shell/wx/OrgDialog.h"
#include "shell/wx/StrengthDialog.h"
#include "tests/platform/wx/WxTestSupport.h"

namespace {

using Data = DialogGallery::Data;
using WhileUp = DialogGallery::WhileUp;

// What the long-names variant adds to each kind of name.
constexpr const char* kLongFormation = ", Highland Volunteer Reserve Division";
constexpr const char* kLongUnit = " (Veteran Replacement Reserve)";
constexpr const char* kLongRecord = " Extended Range Mark IV";
constexpr const char* kLongLabel = " and the Old Mill Crossroads";
// Unlike the suffixes above, these replace the side names whole; the index is the side.
constexpr const char* kLongSides[2] = {"Allied Expeditionary Force", "People's Army of Kalvaro"};

// ---- Showing -----------------------------------------------------------------------------

// A dialog shown modelessly, handed over while it is on the screen, then hidden.
void ShowAndHand(wxDialog& dialog, const WhileUp& up) {
    // Show returns at once for a modeless dialog, so the events that map and paint it have to be
    // run here.
    dialog.Show();
    dialog.Raise();
    if (RunEventsUntil([&] { return dialog.IsShownOnScreen(); }, 5000)) {
        RunEventsFor(100); // its first paint
        up(dialog);
    } else {
        // A dialog that does not appear in time is only reported: the callback is not called and
        // the caller gets no result to test.
        std::fprintf(stderr, "dialog gallery: \"%s\" never showed\n",
                     static_cast<const char*>(dialog.GetTitle().utf8_str()));
    }
    dialog.Hide();
}

// A dialog run modally by its own run function, handed over once it is up, then cancelled.
void RunModalAndHand(wxDialog& dialog, const std::function<int()>& run, const WhileUp& up) {
    // Queued before run() blocks, so it executes inside the modal loop that run() starts. It
    // captures by reference, which holds only while this function is still on the stack.
    wxTheApp->CallAfter([&] {
        // Being on the screen is not enough: EndModal below is valid only for a dialog that is in
        // its modal loop.
        if (!RunEventsUntil([&] { return dialog.IsModal() && dialog.IsShownOnScreen(); }, 5000))
            return;
        RunEventsFor(100);
        up(dialog);
        // Ends the modal loop, which lets run() below return; the callback has finished with the
        // dialog by then.
        dialog.EndModal(wxID_CANCEL);
    });
    run();
}

// A list dialog of the frame's kind, run modally: its window is handed over once it is up.
void RunAndHand(ListDialog& dialog, const WhileUp& up) {
    wxTheApp->CallAfter([&] {
        // Window() is null until the list dialog has made its window, so the test for it comes
        // before the question whether it shows.
        RunEventsUntil([&] { return dialog.Window() && dialog.Window()->IsShownOnScreen(); }, 5000);
        // Only a missing window gives up here. A window that exists but was not seen on the screen
        // in time is still handed over, and the dialog is still ended.
        if (!dialog.Window())
            return;
        RunEventsFor(100);
        up(*dialog.Window());
        dialog.EndWithOk();
    });
    dialog.DoModal();
}

std::int32_t SideToMove(const AiControl& b) {
    // Any side value other than 1 becomes 0, so the result can always index an array of two sides.
    return b.turn.side == 1 ? 1 : 0;
}

// The map's unit symbols, as the unit lists draw them beside each unit; null without the
// art set.
const MaskedBitmap* Symbols() {
    // Made at the first call and kept until the program ends. A failed search or load is kept too,
    // as null, so later calls do not try again. Callers borrow the pointer and must not delete it.
    static const std::unique_ptr<MaskedBitmap> symbols = [] {
        std::unique_ptr<MaskedBitmap> bitmap;
        DibImage image;
        if (const auto path = TerrainView::FindArtFile("Map/2DSymbols100.bmp");
            path && image.Load(*path))
            bitmap = std::make_unique<MaskedBitmap>(image);
        return bitmap;
    }();
    return symbols.get();
}

// The first support entry of the side to move; null when it has none.
SupportEntry* SupportOfSideToMove(AiControl& b) {
    // The pointers lead to the battle's own entries, not to copies, so a write through the result
    // changes the battle.
    const std::vector<SupportEntry*> entries = SupportEntriesOfSideToMove(b);
    return entries.empty() ? nullptr : entries.front();
}

// ---- The entries -------------------------------------------------------------------------

void ShowArrived(const Data& d, const WhileUp& up) {
    AiControl& b = *d.battle;
    auto& arrived = b.arrived[SideToMove(b)];
    // Fills the list up to three groups, counting those already in it: with one there, two are
    // added. Fewer reinforcements give a shorter list.
    for (const ReinforcementEntry& e : b.reinforcements)
        if (arrived.Count() < 3)
            arrived.Append(e.group);
    ArrivedDialog dialog(d.parent, b, nullptr);
    RunAndHand(dialog, up);
    // The dialog has closed by now, so the list can be emptied; entries shown later find no
    // arrivals left over from here.
    arrived.Clear();
}

void ShowChoose(const Data& d, const WhileUp& up) {
    ChooseDialog dialog(d.parent, 0x3);
    ShowAndHand(dialog, up);
}

void ShowComm(const Data& d, const WhileUp& up) {
    CommDialog dialog(d.parent, d.longNames ? "Anna Konstantinovna Petrovskaya" : "Anna",
                      [](bool, const std::string&) {});
    ShowAndHand(dialog, up);
}

void ShowFileSelection(const Data& d, const WhileUp& up) {
    FileSelDialog dialog(d.parent, nullptr);
    ShowAndHand(dialog, up);
}

void ShowHostAddress(const Data& d, const WhileUp& up) {
    HostAddressDialog dialog(
        d.parent, true, d.longNames ? "highland-command-post.kalvaro.example" : "127.0.0.1", 47624);
    ShowAndHand(dialog, up);
}

void ShowKey(const Data& d, const WhileUp& up) {
    KeyDialog dialog(d.parent, 1);
    ShowAndHand(dialog, up);
}

void ShowMulti(const Data& d, const WhileUp& up) {
    // Declared before the dialog, so it is destroyed after it.
    SidePlayerLists roster;
    roster.AddPlayer(d.longNames ? "Anna Konstantinovna Petrovskaya" : "Anna", 0, 1, *d.battle);
    roster.AddPlayer(d.longNames ? "Boris Alexandrovich Volkonsky" : "Boris", 1, 2, *d.battle);
    MultiDialog dialog(d.parent, *d.battle, roster, {});
    ShowAndHand(dialog, up);
}

void ShowNewModem(const Data& d, const WhileUp& up) {
    NewModemDialog dialog(d.parent, 0x3);
    ShowAndHand(dialog, up);
}

void ShowPlayer(const Data& d, const WhileUp& up) {
    PlayerDialog dialog(d.parent, d.longNames ? "Anna Konstantinovna Petrovskaya" : "Anna", true);
    ShowAndHand(dialog, up);
}

void ShowRules(const Data& d, const WhileUp& up) {
    RuleDialog dialog(d.parent, 0x5, false);
    ShowAndHand(dialog, up);
}

void ShowSchedule(const Data& d, const WhileUp& up) {
    // Passes the function itself, where the unit list passes the bitmap that the function returns.
    ScheduleDialog dialog(d.parent, *d.battle, nullptr, &Symbols);
    RunAndHand(dialog, up);
}

void ShowSession(const Data& d, const WhileUp& up) {
    SessionDialog dialog(d.parent,
                         d.longNames ? std::vector<std::string>{"Kalvaro: Anna Konstantinovna "
                                                                "Petrovskaya's Battle for the Dal "
                                                                "Valley"}
                                     : std::vector<std::string>{"Kalvaro: Anna"});
    ShowAndHand(dialog, up);
}

void ShowSupport(const Data& d, const WhileUp& up) {
    AiControl& b = *d.battle;
    // One mission to target this turn, one called for later: the longest rows.
    const std::vector<SupportEntry*> entries = SupportEntriesOfSideToMove(b);
    // Sets the first entry to the current turn and the second two turns later: in turn 5 they
    // become 5 and 7. With one entry only the first is set, with none the loop does nothing. The
    // new turns stay in the battle.
    for (std::size_t i = 0; i < entries.size() && i < 2; ++i)
        entries[i]->availableTurn = b.turn.turn + static_cast<std::int32_t>(i) * 2;
    SupportDialog dialog(d.parent, b);
    ShowAndHand(dialog, up);
}

void ShowTargetting(const Data& d, const WhileUp& up) {
    AiControl& b = *d.battle;
    const SupportEntry* entry = SupportOfSideToMove(b);
    // Without a support entry that has a type there is nothing to aim, so no dialog is built and
    // the callback is not called.
    if (!entry || !entry->type)
        return;
    TargettingDialog dialog(d.parent, nullptr);
    dialog.SetScreenSize(Size{1280, 800});
    // This call shows the dialog itself, aimed at the middle of the map, which is why the wait and
    // the hiding are written out here instead of using ShowAndHand.
    dialog.ShowForSupport(b, entry->type, entry->number, b.Width() / 2, b.Height() / 2);
    if (RunEventsUntil([&] { return dialog.IsShownOnScreen(); }, 5000)) {
        RunEventsFor(100);
        up(dialog);
    }
    dialog.Hide();
}

void ShowTimer(const Data& d, const WhileUp& up) {
    TimerDialog dialog(d.parent, 5);
    ShowAndHand(dialog, up);
}

void ShowVictory(const Data& d, const WhileUp& up) {
    AiControl& b = *d.battle;
    // Each kind of loss has two neighbouring slots, 2k and 2k + 1 for kind k; this fills the
    // second. Count and points are both set, and both stay in the battle after the dialog closes.
    b.lossCounts[ScenarioState::kMenLoss * 2 + 1] = 23;
    b.lossPoints[ScenarioState::kMenLoss * 2 + 1] = 23;
    VictoryDialog dialog(d.parent, b);
    ShowAndHand(dialog, up);
}

// A list of the battle's formations or hexes, without its callback to the frame.
template <class Dialog>
void ShowList(const Data& d, const WhileUp& up) {
    // The type must be constructible from parent, battle and a null callback, and must be a
    // ListDialog, because RunAndHand takes it by that base.
    Dialog dialog(d.parent, *d.battle, nullptr);
    RunAndHand(dialog, up);
}

void ShowUnitList(const Data& d, const WhileUp& up) {
    const AiControl& b = *d.battle;
    // Head() is dereferenced below, so an empty list has to leave first; the callback is then not
    // called.
    if (b.reinforcements.IsEmpty())
        return;
    CounterListDialog dialog(d.parent, b.reinforcements.Head()->value.group, Symbols());
    ShowAndHand(dialog, up);
}

void ShowReport(DataReportDialog* dialog, const WhileUp& up) {
    ShowAndHand(*dialog, up);
    // The report comes as a pointer, not as a local object, so it is released here. wxWidgets may
    // put off deleting a top-level window until it next handles idle events, so the pointer must
    // not be used after this.
    dialog->Destroy();
}

void ShowParameterData(const Data& d, const WhileUp& up) {
    ShowReport(DataReportDialog::ForParameters(d.parent, d.battle->params), up);
}

void ShowWeaponData(const Data& d, const WhileUp& up) {
    // Reads the database from the Data and not from the battle, so that the long-names variant
    // shows its lengthened records.
    ShowReport(DataReportDialog::ForWeapons(d.parent, *d.database, false), up);
}

void ShowBigWeaponData(const Data& d, const WhileUp& up) {
    ShowReport(DataReportDialog::ForWeapons(d.parent, *d.database, true), up);
}

void ShowFind(const Data& d, const WhileUp& up) {
    FindDialog dialog(d.parent, *d.battle);
    ShowAndHand(dialog, up);
}

void ShowLoad(const Data& d, const WhileUp& up) {
    // The weapon with the most loads, its smoke marked as used up.
    const WeaponRecord* most = nullptr;
    // The strict comparison keeps the first of equals: with 2, 4 and 4 loads the second weapon is
    // chosen. The result stays null only when the database has no weapons.
    for (const WeaponRecord& w : d.database->Weapons())
        if (!most || w.loads.Count() > most->loads.Count())
            most = &w;
    if (!most)
        return;
    std::vector<std::string> rows;
    for (const LoadRecord& l : most->loads)
        rows.push_back(LoadRowText(l, 0, 1));
    LoadDialog dialog(d.parent, rows, 0);
    ShowAndHand(dialog, up);
}

void ShowOrganizations(const Data& d, const WhileUp& up) {
    OrgDialog dialog(d.parent, *d.battle);
    // This dialog is started by its own Run(), so it needs the modal helper; the lambda defers
    // that call until the helper has queued its work.
    RunModalAndHand(
        dialog, [&] { return dialog.Run(); }, up);
}

void ShowStrength(const Data& d, const WhileUp& up) {
    StrengthDialog dialog(d.parent, *d.battle);
    ShowAndHand(dialog, up);
}

// ---- Long names --------------------------------------------------------------------------

void LengthenNames(OobNodeList& nodes) {
    for (auto& node : nodes) {
        // A null result means the node is not a formation: it gets the unit suffix and has no
        // children to visit. Formations are followed down through every level.
        auto* formation = dynamic_cast<FormationNode*>(node.get());
        node->SetName(String(node->Name().str() + (formation ? kLongFormation : kLongUnit)));
        if (formation)
            LengthenNames(formation->Children());
    }
}

// The run folder's unit database with every name lengthened: each line of the three files
// ends in a name, a record's own or one it refers to, so all of them grow alike.
std::unique_ptr<UnitDatabase> LongDatabase() {
    auto database = std::make_unique<UnitDatabase>();
    auto longText = [](const char* file) {
        std::ifstream in(file);
        std::ostringstream out;
        std::string line;
        // An empty line stays empty instead of turning into a line that holds only the suffix. A
        // file that cannot be opened yields no lines and so an empty text. A line ending in
        // "Smoke" comes out ending in "Smoke Extended Range Mark IV".
        while (std::getline(in, line))
            out << line << (line.empty() ? "" : kLongRecord) << '\n';
        return out.str();
    };
    std::istringstream loads(longText("Loads.dat")), weapons(longText("Weapons.dat")),
        vehicles(longText("Vehicles.dat"));
    database->ReadLoads(loads);
    database->ReadWeapons(weapons);
    database->ReadVehicles(vehicles);
    return database;
}

} // namespace

// ---- The variants ------------------------------------------------------------------------

DialogGallery::Variant::Variant(bool longNames)
    : battle_(std::make_unique<AiControl>()), longNames_(longNames) {
    // Saved before anything can return early, because the destructor puts these names back even
    // when the demo did not start.
    for (int side = 0; side < 2; ++side)
        SideName(sides_[side], side);
    const AiSideControl sides[2] = {};
    ok_ = battle_->StartScenarioFile("demo.scn", sides, 0);
    if (!ok_) {
        std::fprintf(stderr, "dialog gallery: demo.scn cannot be started: %s\n",
                     battle_->ReadFailure().c_str());
        return;
    }
    // The plain variant leaves database_ null, which makes For() hand out the battle's own
    // database.
    if (!longNames)
        return;
    LengthenNames(battle_->oob.TopNodes());
    for (MapLabel& label : battle_->map.Labels())
        label.text = String(label.text.str() + kLongLabel);
    // The side names belong to no battle, so every battle in the process sees the change until the
    // destructor undoes it.
    SetSideNames(kLongSides[0], kLongSides[1]);
    database_ = LongDatabase();
}

DialogGallery::Variant::~Variant() {
    // Restores the names that were current at construction. Variants whose lives overlap must
    // therefore end in reverse order: a plain one made during a long one has saved the long names,
    // and would bring them back if it ended last.
    SetSideNames(sides_[0].c_str(), sides_[1].c_str());
}

DialogGallery::Data DialogGallery::Variant::For(wxWindow* parent) const {
    // The result holds plain pointers into this variant and owns nothing.
    Data d;
    d.parent = parent;
    d.battle = battle_.get();
    d.database = database_ ? database_.get() : &battle_->oob.Database();
    d.longNames = longNames_;
    return d;
}

// ---- The table ---------------------------------------------------------------------------

const std::vector<DialogGallery::Entry>& DialogGallery::Entries() {
    // Built once, so the returned reference stays valid. The class name may repeat, as for the
    // three data reports; the picture name has to differ in each row, since it names the image
    // file.
    static const std::vector<Entry> entries = {
        {"ArrivedDialog", "arrived", &ShowArrived},
        {"ChooseDialog", "ai-selection", &ShowChoose},
        {"CommDialog", "chat", &ShowComm},
        {"CounterListDialog", "unit-list", &ShowUnitList},
        {"DataReportDialog", "parameter-data", &ShowParameterData},
        {"DataReportDialog", "weapon-data", &ShowWeaponData},
        {"DataReportDialog", "weapon-data-big", &ShowBigWeaponData},
        {"FileSelDialog", "file-selection", &ShowFileSelection},
        {"FindDialog", "find", &ShowFind},
        {"HostAddressDialog", "connection", &ShowHostAddress},
        {"KeyDialog", "key", &ShowKey},
        {"LoadDialog", "weapon-load", &ShowLoad},
        {"LocationDialog", "locations", &ShowList<LocationDialog>},
        {"MultiDialog", "multi-player", &ShowMulti},
        {"NewModemDialog", "new-scenario", &ShowNewModem},
        {"ObjectiveDialog", "objectives", &ShowList<ObjectiveDialog>},
        {"OrgDialog", "organization", &ShowOrganizations},
        {"PlayerDialog", "player", &ShowPlayer},
        {"ReleaseDialog", "release", &ShowList<ReleaseDialog>},
        {"RuleDialog", "optional-rules", &ShowRules},
        {"ScheduleDialog", "scheduled", &ShowSchedule},
        {"SessionDialog", "session", &ShowSession},
        {"StrengthDialog", "strength", &ShowStrength},
        {"SupportDialog", "support", &ShowSupport},
        {"TargettingDialog", "targetting", &ShowTargetting},
        {"TimerDialog", "timer", &ShowTimer},
        {"VictoryDialog", "victory", &ShowVictory},
        {"WithdrawalDialog", "withdrawal", &ShowList<WithdrawalDialog>},
    };
    return entries;
}
