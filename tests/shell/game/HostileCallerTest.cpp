// The game's frame as a network host on 127.0.0.1 against a scripted hostile client that
// speaks raw bytes, one case a row: the host stays up and keeps drawing, the client is
// dropped or its change refused, and the host's battle, written out afterwards, is the
// battle it held before.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AiWindowFixture.h"
#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/HexsideSet.h"
#include "net/BattleRollback.h"
#include "net/MessageTexts.h"
#include "net/NetworkSession.h"
#include "net/ResyncBudget.h"
#include "platform/net/FrameDecoder.h"
#include "platform/net/WireBytes.h"
#include "platform/wx/ScreenGrab.h"
#include "platform/wx/WxEventWait.h"
#include "shell/game/NetworkPlay.h"
#include "tests/platform/wx/QuietInput.h"

namespace {

using Clock = std::chrono::steady_clock;

// A client that writes what a session never would. Reads what the host sends into a
// decoder, so it knows its id and the host's last sequence.
class RawClient {
public:
    // From: the loopback address the link comes from (all of 127.0.0.0/8 is this machine).
    explicit RawClient(std::uint16_t port, const char* from = nullptr)
        : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (from) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &local.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    // Writes all of it unless the host stops reading for `within`; false then or when the
    // link is closed.
    bool Write(const std::string& bytes,
               std::chrono::milliseconds within = std::chrono::seconds(5)) {
        const auto deadline = Clock::now() + within;
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n > 0) {
                at += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            Read();
            if (closed_ || Clock::now() >= deadline)
                return false;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
        return true;
    }
    void Hello(const std::string& name) {
        Write(EncodeHello({NetworkSession::Application(), NetworkSession::kVersion, 0, name}));
    }
    void Message(const std::string& text, FrameKind kind = FrameKind::Message) {
        Write(EncodeFrame({kind, sequence_, 0, kAllPlayers, text}));
    }
    // Takes what the host sent; notes a closed link.
    void Read() {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                closed_ = true;
                return;
            }
            if (n < 0)
                return;
            decoder_.Feed(reinterpret_cast<const std::uint8_t*>(buf), static_cast<std::size_t>(n));
            NetHello hello;
            NetFrame frame;
            for (FrameDecoder::Result r;
                 (r = decoder_.Next(hello, frame)) != FrameDecoder::Result::NeedMore;) {
                if (r == FrameDecoder::Result::Error)
                    return;
                if (r == FrameDecoder::Result::Hello)
                    id_ = hello.id;
                else if (frame.kind == FrameKind::Message) {
                    ++messages_;
                    texts_.push_back(frame.text);
                    sequence_ = std::max(sequence_, frame.sequence);
                    if (!frame.text.empty() && frame.text[0] == 's')
                        ++states_;
                }
            }
        }
    }
    bool Closed() const { return closed_; }
    std::uint32_t Id() const { return id_; }
    // The last sequence the host sent: what a frame written now was made after.
    std::uint32_t Sequence() const { return sequence_; }
    int States() const { return states_; }
    int Messages() const { return messages_; }
    // The texts of the messages taken, in order.
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    int fd_;
    bool connected_ = false;
    bool closed_ = false;
    FrameDecoder decoder_;
    std::uint32_t id_ = 0;
    std::uint32_t sequence_ = 0;
    int states_ = 0;
    int messages_ = 0;
    std::vector<std::string> texts_;
};

// The process's peak resident memory in KiB since the last reset.
long PeakResidentKib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What AddressSanitizer adds to a bound on resident memory: it keeps freed blocks in its
// quarantine instead of handing them out again (the frames the test builds, the host's
// receive buffers as they grow) and pads every block with redzones.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSanitizerAllowanceKib = 16 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kSanitizerAllowanceKib = 16 * 1024;
#else
constexpr long kSanitizerAllowanceKib = 0;
#endif
#else
constexpr long kSanitizerAllowanceKib = 0;
#endif

// The longest time the window's event loop went without running a timer of 5 ms, from
// construction to Longest().
class GapProbe {
public:
    GapProbe() {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            const auto now = Clock::now();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        timer_.Start(5);
    }
    ~GapProbe() { timer_.Stop(); }
    long LongestMs() const {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(longest_).count());
    }

private:
    wxTimer timer_;
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

// Opens the frame's first menu with real input and closes it again, as a player would,
// each step waited for by condition: true when the menu opened and closed in time.
class MenuProbe {
public:
    explicit MenuProbe(wxFrame& frame) : frame_(frame) {
        frame_.Bind(wxEVT_MENU_OPEN, &MenuProbe::OnOpen, this);
        frame_.Bind(wxEVT_MENU_CLOSE, &MenuProbe::OnClose, this);
    }
    ~MenuProbe() {
        frame_.Unbind(wxEVT_MENU_OPEN, &MenuProbe::OnOpen, this);
        frame_.Unbind(wxEVT_MENU_CLOSE, &MenuProbe::OnClose, this);
    }
    bool Run(int limitMs = 3000) {
        const int opened = opened_, closed = closed_;
        const wxRect bar = frame_.GetMenuBar()->GetScreenRect();
        QuietInput::MoveMouse(wxPoint(bar.x + 18, bar.y + bar.height / 2));
        QuietInput::ClickLeft();
        if (!RunEventsUntil([&] { return opened_ > opened; }, limitMs))
            return false;
        QuietInput::MoveMouse(wxPoint(bar.x + 60, bar.GetBottom() + 40));
        QuietInput::PressEscape();
        if (RunEventsUntil([&] { return closed_ > closed; }, limitMs / 2))
            return true;
        // The key went elsewhere: a click on the menu bar's empty end closes the menu.
        QuietInput::MoveMouse(wxPoint(bar.x + bar.width - 8, bar.y + bar.height / 2));
        QuietInput::ClickLeft();
        return RunEventsUntil([&] { return closed_ > closed; }, limitMs / 2);
    }

private:
    void OnOpen(wxMenuEvent& e) {
        ++opened_;
        e.Skip();
    }
    void OnClose(wxMenuEvent& e) {
        ++closed_;
        e.Skip();
    }
    wxFrame& frame_;
    int opened_ = 0, closed_ = 0;
};

class HostileCallerTest : public AiWindowTest {
protected:
    void SetUp() override {
        AiWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        NetworkPlay& net = frame->Network();
        ASSERT_TRUE(net.StartHost("Anna", "127.0.0.1", 0));
        ASSERT_TRUE(frame->StartUp());
        // The host's side moves: its callers may change what is theirs.
        frame->Battle().turn.side = 0;
        port = net.Session().Port();
        RunEventsFor(200);
    }

    std::string Saved() {
        std::ostringstream out;
        frame->Battle().WriteBattle(out);
        return out.str();
    }
    // The client says hello, takes the battle and joins the first side, after the host.
    void JoinTheFirstSide(RawClient& c, const std::string& name) {
        c.Hello(name);
        ASSERT_TRUE(PumpUntil(c, [&] { return c.Id() != 0 && c.States() > 0; }));
        c.Message("e" + std::to_string(c.Id()) + " 0 " + name);
        ASSERT_TRUE(PumpUntil(c, [&] { return frame->Network().Roster().Side(0).size() == 2; }));
    }
    // Runs the frame's events while the client takes what the host sends.
    bool PumpUntil(RawClient& c, const std::function<bool()>& done, int ms = 5000) {
        return RunEventsUntil(
            [&] {
                c.Read();
                return done();
            },
            ms);
    }
    std::size_t Refusals() const {
        const SessionPeer* peer = frame->Network().Session().Peer();
        return peer ? peer->Refusals().size() : 0;
    }
    std::string LastRefusal() const {
        const SessionPeer* peer = frame->Network().Session().Peer();
        return peer && !peer->Refusals().empty() ? peer->Refusals().back() : std::string();
    }
    Surface GrabMap() const { return GrabClientArea(frame->MapWindow()->DrawingArea()); }
    // The host is up, hosting, and draws its map as before.
    void ExpectHostUnharmed(const std::string& before, const Surface& shown) {
        EXPECT_EQ(frame->Mode(), GameMode::kHost);
        EXPECT_TRUE(frame->Network().Active());
        ASSERT_FALSE(frame->Network().Roster().Side(0).empty());
        EXPECT_EQ(frame->Network().Roster().Side(0).front().id, kHostPlayer);
        EXPECT_EQ(Saved(), before);
        frame->Map().RedrawAll();
        RunEventsFor(100);
        const Surface now = GrabMap();
        ASSERT_EQ(now.Width(), shown.Width());
        ASSERT_EQ(now.Height(), shown.Height());
        int differing = 0;
        for (int y = 0; y < now.Height(); ++y)
            for (int x = 0; x < now.Width(); ++x)
                differing += (now.Pixel(x, y) & 0xFFFFFF) != (shown.Pixel(x, y) & 0xFFFFFF);
        // The hot spot may blink; the rest is the picture it was.
        EXPECT_LT(differing, now.Width() * now.Height() / 50);
    }
    // A hex whose units are all of the side.
    HexPos HexOfSide(std::int32_t side) const {
        const AiControl& b = frame->Battle();
        for (std::int32_t x = 0; x < b.Width(); ++x)
            for (std::int32_t y = 0; y < b.Height(); ++y)
                if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == side)
                    return {x, y};
        return {};
    }
    // The hex-state message the host's battle gives after a change, the change undone.
    std::string Forged(const HexPos& h, const std::function<void(UnitStack&)>& change) {
        UnitStack& stack = frame->Battle().StackAt(h.x, h.y);
        UnitStack kept = stack;
        change(stack);
        const std::string text = MessageTexts::HexState('g', frame->Battle(), h);
        stack.Swap(kept);
        return text;
    }

    std::uint16_t port = 0;
};

TEST_F(HostileCallerTest, ABadLinkIsDroppedAndTheHostPlaysOn) {
    const struct {
        const char* what;
        std::function<void(RawClient&)> act;
        int withinMs;
    } cases[] = {
        {"garbage bytes", [](RawClient& c) { c.Write(std::string(256, '\xA5')); }, 2000},
        {"a length field claiming gigabytes",
         [](RawClient& c) {
             c.Hello("Raw");
             std::string bytes;
             PutU32(bytes, 0xC0000000u);
             c.Write(bytes + std::string(64, 'g'));
         },
         2000},
        {"a forged joined notice",
         [](RawClient& c) {
             c.Hello("Raw");
             c.Message("Host", FrameKind::Joined);
         },
         2000},
        {"a forged left notice",
         [](RawClient& c) {
             c.Hello("Raw");
             c.Message("Host", FrameKind::Left);
         },
         2000},
        {"a forged roster record",
         [](RawClient& c) {
             c.Hello("Raw");
             c.Message("d1 1 Anna");
         },
         2000},
        {"a forged side change",
         [](RawClient& c) {
             c.Hello("Raw");
             c.Message("q");
         },
         2000},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string before = Saved();
        const Surface shown = GrabMap();
        RawClient c(port);
        ASSERT_TRUE(c.Connected());
        row.act(c);
        EXPECT_TRUE(PumpUntil(
            c, [&] { return c.Closed(); }, row.withinMs));
        RunEventsFor(100);
        ExpectHostUnharmed(before, shown);
        EXPECT_EQ(frame->Network().Roster().Side(1).size(), 0u);
        EXPECT_EQ(frame->Network().Roster().Side(0).size(), 1u);
    }
}

TEST_F(HostileCallerTest, TwoHundredConnectionsAtOnceKeepNoCallerOut) {
    const std::string before = Saved();
    const Surface shown = GrabMap();
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 200; ++i)
        idle.push_back(std::make_unique<RawClient>(port));
    // All but a few are closed at once; those time out as any link without a hello.
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            int closed = 0;
            for (auto& c : idle) {
                c->Read();
                closed += c->Closed() ? 1 : 0;
            }
            return closed >= 200 - 8;
        },
        5000));
    ExpectHostUnharmed(before, shown);
    // Once they are gone a caller gets in (the host may take a moment to see them go).
    idle.clear();
    bool joined = false;
    for (int attempt = 0; attempt < 20 && !joined; ++attempt) {
        RawClient good(port);
        good.Hello("Good");
        joined = PumpUntil(good, [&] { return good.Id() != 0 || good.Closed(); }) && good.Id() != 0;
    }
    EXPECT_TRUE(joined);
}

TEST_F(HostileCallerTest, AFloodWhileTheHostTakesNothingStaysWithinItsBudget) {
    const std::string before = Saved();
    const Surface shown = GrabMap();
    const struct {
        const char* what;
        std::size_t frameBytes;
    } cases[] = {
        {"frames of 16 MiB", kMaxFrameText},
        {"frames of the largest a caller may send", NetworkSession::kMaxCallerFrame},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        RawClient c(port);
        c.Hello("Raw");
        PumpUntil(c, [&] { return c.Id() != 0; });
        ResetPeakResident();
        const long start = PeakResidentKib();
        // The user-interface thread is held (as by a box) and takes nothing while the
        // client writes for as long as the host reads.
        const std::string frame = EncodeFrame(
            {FrameKind::Message, 0, 0, 0, "c00" + std::string(row.frameBytes - 3, 'x')});
        for (int i = 0; i < 64 && c.Write(frame, std::chrono::milliseconds(500)); ++i)
            ;
        const long grown = PeakResidentKib() - start;
        EXPECT_LT(grown, static_cast<long>(NetworkSession::kHostBudget / 1024) + 16 * 1024 +
                             kSanitizerAllowanceKib)
            << grown << " KiB";
        EXPECT_TRUE(PumpUntil(c, [&] { return c.Closed(); }));
        RunEventsFor(100);
        ExpectHostUnharmed(before, shown);
    }
}

TEST_F(HostileCallerTest, ASubordinatesChangeOfWhatIsNotItsIsRefused) {
    NetworkPlay& net = frame->Network();
    RawClient eve(port);
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstSide(eve, "Eve"));
    // Eve commands the organisation of one of the host's units; the host keeps the rest.
    const HexPos own = HexOfSide(0), enemy = HexOfSide(1);
    ASSERT_FALSE(own.IsNone());
    ASSERT_FALSE(enemy.IsNone());
    const OobNode* org = frame->Battle().StackAt(own.x, own.y).Head()->value.type->Parent();
    ASSERT_TRUE(net.Roster().AssignOrg(0, 1, org->Id()));
    HexPos others;
    const AiControl& b = frame->Battle();
    for (std::int32_t x = 0; x < b.Width() && others.IsNone(); ++x)
        for (std::int32_t y = 0; y < b.Height() && others.IsNone(); ++y) {
            bool any = false, hers = false;
            for (const PlacedUnit& u : b.StackAt(x, y))
                if (NationSide(u.type->Nation()) == 0) {
                    any = true;
                    hers = hers || u.type->IsWithin(org);
                }
            if (any && !hers)
                others = {x, y};
        }
    ASSERT_FALSE(others.IsNone());
    const ObjectiveCell cell = b.objectives.At(others.x, others.y);
    const std::int32_t sideZeroNation = b.StackAt(own.x, own.y).Head()->value.type->Nation();

    const auto empty = [](UnitStack& s) {
        UnitStack none;
        s.Swap(none);
    };
    const auto weaker = [](UnitStack& s) {
        for (PlacedUnit& u : s)
            u.strength = u.strength > 1 ? u.strength / 2 : 0;
    };
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"an enemy hex emptied", Forged(enemy, empty), "removed"},
        {"an unassigned organisation's hex", Forged(others, weaker), "changed"},
        {"an objective's owner",
         MessageTexts::Numbers('b', {others.x, others.y, cell.value,
                                     cell.owner == sideZeroNation ? -1 : sideZeroNation}),
         "objective"},
        {"a nation outside the table",
         MessageTexts::Numbers('b', {own.x, own.y, b.objectives.At(own.x, own.y).value, 999999}),
         "no such nation"},
        {"a hex off the map", "g" + std::to_string(b.Width()) + " 0 0 0 0 -1 0 0 -1",
         "off the map"},
    };
    // Every case here is a refusal that resyncs Eve: the budget of a phase is lifted.
    frame->Network().Session().Peer()->SetResyncBudget(
        ResyncBudget({1 << 20, 1u << 20, std::chrono::hours(1)}));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string before = Saved();
        const Surface shown = GrabMap();
        const std::size_t refusals = Refusals();
        const int states = eve.States();
        eve.Message(row.text);
        // The order is complete: the host judges it.
        eve.Message("", FrameKind::OrderEnd);
        // Refused, and Eve is given the host's battle again.
        EXPECT_TRUE(PumpUntil(eve, [&] { return Refusals() > refusals && eve.States() > states; }));
        EXPECT_NE(LastRefusal().find(row.reason), std::string::npos) << LastRefusal();
        EXPECT_FALSE(eve.Closed());
        ExpectHostUnharmed(before, shown);
    }
}

// The host reads a network battle while a caller commands one of its organisations: a file
// read whole, which gives each side's commander everything again, or one that fails past
// its order of battle, which leaves the battle emptied and the roster as it was. Either
// way the battle's order of battle is a new one. A refused order of the caller then
// resyncs it with the battle and the assignments the roster holds.
TEST_F(HostileCallerTest, AssignmentsSentAfterTheHostReadsANetworkBattleNameTheirOrganisations) {
    NetworkPlay& net = frame->Network();
    RawClient eve(port);
    ASSERT_NO_FATAL_FAILURE(JoinTheFirstSide(eve, "Eve"));
    frame->Network().Session().Peer()->SetResyncBudget(
        ResyncBudget({1 << 20, 1u << 20, std::chrono::hours(1)}));
    const HexPos own = HexOfSide(0);
    ASSERT_FALSE(own.IsNone());
    const std::int32_t orgId =
        frame->Battle().StackAt(own.x, own.y).Head()->value.type->Parent()->Id();
    const std::vector<std::int32_t> hostOrgs = SidePlayerLists::SideOrgs(frame->Battle(), 0);
    std::ostringstream file;
    ASSERT_TRUE(frame->WriteKeyedBattle(file));
    const std::string whole = file.str();
    const std::string offTheMap =
        "g" + std::to_string(frame->Battle().Width()) + " 0 0 0 0 -1 0 0 -1";
    const auto held = [&](std::uint32_t id, const std::vector<std::int32_t>& orgs) {
        std::string t = "t0 " + std::to_string(id) + " " + std::to_string(orgs.size());
        for (const std::int32_t o : orgs)
            t += "\n" + std::to_string(o);
        return t;
    };
    const struct {
        const char* what;
        std::string text;
        bool reads;
        std::vector<std::int32_t> evesOrgs;
    } cases[] = {
        {"a file that fails past its order of battle",
         whole.substr(0, whole.size() * 2 / 3),
         false,
         {orgId}},
        {"a file read whole", whole, true, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(net.Roster().AssignOrg(0, 1, orgId));
        // As the file layer reads it.
        std::istringstream in(row.text);
        ASSERT_EQ(frame->ReadKeyedBattle(in), row.reads);
        if (row.reads) {
            frame->SendState();
            frame->OnBattleLoaded();
        } else {
            frame->ResetView();
        }
        const std::size_t seen = eve.Texts().size();
        const std::size_t refusals = Refusals();
        eve.Message(offTheMap);
        eve.Message("", FrameKind::OrderEnd);
        ASSERT_TRUE(PumpUntil(eve, [&] {
            if (Refusals() == refusals)
                return false;
            std::size_t t = 0;
            for (std::size_t i = seen; i < eve.Texts().size(); ++i)
                t += !eve.Texts()[i].empty() && eve.Texts()[i][0] == 't';
            return t >= 2;
        }));
        std::vector<std::string> assignments;
        bool resynced = false;
        for (std::size_t i = seen; i < eve.Texts().size(); ++i) {
            const std::string& t = eve.Texts()[i];
            resynced = resynced || (!t.empty() && t[0] == 's');
            if (resynced && !t.empty() && t[0] == 't')
                assignments.push_back(t);
        }
        const std::vector<std::string> expected = {held(kHostPlayer, hostOrgs),
                                                   held(eve.Id(), row.evesOrgs)};
        EXPECT_EQ(assignments, expected);
        EXPECT_FALSE(eve.Closed());
    }
}

// A stranger that said hello and never joined floods the host with small frames it refuses:
// the host sends it no battle beyond the hello's, drops it at once, and its window keeps
// answering all through.
TEST_F(HostileCallerTest, AFloodOfRefusedFramesFromAStrangerCostsTheHostOneRefusal) {
    const std::string before = Saved();
    const Surface shown = GrabMap();
    RawClient c(port);
    c.Hello("Raw");
    ASSERT_TRUE(PumpUntil(c, [&] { return c.Id() != 0 && c.States() == 1; }));
    const std::size_t refusals = Refusals();
    // Frames of 43 bytes, 4 MiB of them, written by a thread of its own while the host's
    // window runs.
    const HexPos h = HexOfSide(0);
    std::string text = "g" + std::to_string(h.x) + " " + std::to_string(h.y) + " 0";
    text.resize(43 - 4 - kFrameHeaderBytes, ' ');
    const std::string one = EncodeFrame({FrameKind::Message, 0, 0, 0, text});
    ASSERT_EQ(one.size(), 43u);
    std::string flood;
    while (flood.size() < (4u << 20))
        flood += one;
    std::atomic<bool> done{false};
    GapProbe gaps;
    std::thread writer([&] {
        c.Write(flood, std::chrono::seconds(20));
        done = true;
    });
    const bool finished = RunEventsUntil([&] { return done.load(); }, 30000);
    writer.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(PumpUntil(c, [&] { return c.Closed(); }));
    RunEventsFor(100);
    EXPECT_EQ(c.States(), 1);
    EXPECT_EQ(Refusals(), refusals + 1) << LastRefusal();
    EXPECT_LT(gaps.LongestMs(), 1000) << "the window went without events";
    std::printf("longest time without events during the flood: %ld ms\n", gaps.LongestMs());
    ExpectHostUnharmed(before, shown);
    EXPECT_EQ(frame->Network().Roster().Side(1).size(), 0u);
    // It was no player: its leaving raised no box.
    for (const auto& m : prompts.Messages())
        EXPECT_EQ(m.text.find("has left"), std::string::npos) << m.text;
}

// A caller that joined and whose every order is refused is sent the battle a few times at
// most, then dropped with the "left" handling of any player; the host plays on.
TEST_F(HostileCallerTest, AJoinedCallerWhoseOrdersAreAllRefusedIsDropped) {
    const std::string before = Saved();
    const Surface shown = GrabMap();
    NetworkPlay& net = frame->Network();
    RawClient eve(port);
    eve.Hello("Eve");
    ASSERT_TRUE(PumpUntil(eve, [&] { return eve.Id() != 0 && eve.States() == 1; }));
    // Side 1 while side 0 moves: every change of hers is refused.
    eve.Message("e" + std::to_string(eve.Id()) + " 1 Eve");
    ASSERT_TRUE(PumpUntil(eve, [&] { return net.Roster().Side(1).size() == 1; }));
    const HexPos h = HexOfSide(1);
    const std::string order = MessageTexts::HexState('g', frame->Battle(), h);
    const std::size_t first = Refusals();
    for (int sent = 0; !eve.Closed() && sent < 40; ++sent) {
        const std::size_t refusals = Refusals();
        eve.Message(order);
        eve.Message("", FrameKind::OrderEnd);
        // She takes what the host sends her before her next order, as a caller does.
        PumpUntil(eve, [&] { return Refusals() > refusals || eve.Closed(); });
        RunEventsFor(30);
        eve.Read();
    }
    EXPECT_TRUE(PumpUntil(eve, [&] { return eve.Closed(); }));
    const ResyncBudget::Limits limits;
    EXPECT_EQ(Refusals() - first, limits.refusalsInWindow + 1) << LastRefusal();
    EXPECT_EQ(eve.States(), 1 + limits.battlesPerPhase);
    ASSERT_TRUE(RunEventsUntil([&] { return net.Roster().Side(1).empty(); }, 5000));
    bool told = false;
    for (const auto& m : prompts.Messages())
        told = told || m.text == "Player 'Eve' has left the game";
    EXPECT_TRUE(told);
    ExpectHostUnharmed(before, shown);
}

// A caller that reads nothing the host sends is dropped once its queue is full; a caller
// that reads takes every line.
TEST_F(HostileCallerTest, ACallerThatNeverReadsIsDropped) {
    NetworkPlay& net = frame->Network();
    RawClient deaf(port), good(port);
    for (RawClient* c : {&deaf, &good}) {
        c->Hello("Caller");
        ASSERT_TRUE(PumpUntil(*c, [&] { return c->Id() != 0 && c->States() == 1; }));
        c->Message("e" + std::to_string(c->Id()) + " 0 Caller");
    }
    ASSERT_TRUE(PumpUntil(good, [&] { return net.Roster().Side(0).size() == 3; }));
    // The host chats more than a caller's queue and the sockets hold.
    const std::string line(60000, 'x');
    const std::size_t lines = (NetworkSession::kSendQueue + (16u << 20)) / line.size();
    const int before = good.Messages();
    for (std::size_t i = 0; i < lines; ++i) {
        net.SendChat(false, line);
        // The good caller keeps up: at most a few lines wait for it at any time.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (good.Messages() - before + 8 < static_cast<int>(i) && !good.Closed() &&
               Clock::now() < deadline) {
            RunEventsFor(1);
            good.Read();
        }
    }
    ASSERT_TRUE(PumpUntil(
        good, [&] { return net.Roster().Side(0).size() == 2; }, 10000));
    EXPECT_EQ(net.Roster().SideOf(deaf.Id()), -1);
    EXPECT_EQ(net.Roster().SideOf(good.Id()), 0);
    EXPECT_FALSE(good.Closed());
    good.Read();
    EXPECT_FALSE(good.Closed());
}

// Links from 127.0.0.2 that never say hello, and more that say hello and never join, keep
// no caller of 127.0.0.1 out: it joins at once.
TEST_F(HostileCallerTest, IdleLinksOfOneAddressKeepNoCallerOfAnotherOut) {
    NetworkPlay& net = frame->Network();
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 15; ++i) {
        idle.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
        ASSERT_TRUE(idle.back()->Connected());
        idle.back()->Hello("Idle");
        // The next says hello once this one had its answer.
        PumpUntil(*idle.back(), [&] { return idle.back()->Id() != 0 || idle.back()->Closed(); });
    }
    for (int i = 0; i < 8; ++i)
        idle.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
    RunEventsFor(200);
    const auto t0 = Clock::now();
    RawClient good(port);
    good.Hello("Good");
    ASSERT_TRUE(PumpUntil(
        good, [&] { return good.Id() != 0 || good.Closed(); }, 2000));
    ASSERT_NE(good.Id(), 0u);
    good.Message("e" + std::to_string(good.Id()) + " 0 Good");
    EXPECT_TRUE(PumpUntil(
        good, [&] { return net.Roster().SideOf(good.Id()) == 0; }, 2000));
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
}

// A frame cut off mid-way and the link held open past the host's frame time-out: the
// window answers every menu probe all through, and the link is dropped without a box.
TEST_F(HostileCallerTest, AFrameCutOffMidWayKeepsTheWindowAnswering) {
    const std::string before = Saved();
    const Surface shown = GrabMap();
    RawClient c(port);
    c.Hello("Raw");
    ASSERT_TRUE(PumpUntil(c, [&] { return c.Id() != 0; }));
    const std::string frameBytes = EncodeFrame({FrameKind::Message, 0, 0, 0, "g3 4 0"});
    c.Write(frameBytes.substr(0, frameBytes.size() / 2));
    MenuProbe probe(*frame);
    int probes = 0, answered = 0;
    const auto start = Clock::now();
    Clock::time_point closedAt{};
    while (Clock::now() - start < std::chrono::seconds(20)) {
        ++probes;
        answered += probe.Run() ? 1 : 0;
        PumpUntil(
            c, [&] { return false; }, 300);
        if (c.Closed() && closedAt == Clock::time_point{})
            closedAt = Clock::now();
        // Probes for a second more once it is gone.
        if (closedAt != Clock::time_point{} && Clock::now() - closedAt > std::chrono::seconds(1))
            break;
    }
    EXPECT_TRUE(c.Closed());
    EXPECT_GE(probes, 4);
    EXPECT_EQ(answered, probes);
    RunEventsFor(100);
    ExpectHostUnharmed(before, shown);
    for (const auto& m : prompts.Messages())
        EXPECT_EQ(m.text.find("has left"), std::string::npos) << m.text;
}

// A caller's order as long as the host takes, judged in slices: the window's timers run
// all through it; a command, a call queued for the window and a click on the map made
// meanwhile wait until the order is kept or refused, and then run; the battle ends as the
// whole order leaves it, the move at its end kept or everything taken back.
TEST_F(HostileCallerTest, TheWindowAnswersWhileALongOrderIsJudged) {
    NetworkPlay& net = frame->Network();
    const SessionPeer* peer = net.Session().Peer();
    ASSERT_NE(peer, nullptr);
    RawClient eve(port);
    eve.Hello("Eve");
    ASSERT_TRUE(PumpUntil(eve, [&] { return eve.Id() != 0 && eve.States() == 1; }));
    // The commander of side 1, which moves.
    eve.Message("e" + std::to_string(eve.Id()) + " 1 Eve");
    ASSERT_TRUE(PumpUntil(eve, [&] { return net.Roster().Side(1).size() == 1; }));
    // Another caller, who is sent what the host keeps of her orders.
    RawClient finn(port);
    finn.Hello("Finn");
    ASSERT_TRUE(PumpUntil(finn, [&] { return finn.Id() != 0 && finn.States() == 1; }));
    finn.Message("e" + std::to_string(finn.Id()) + " 0 Finn");
    ASSERT_TRUE(PumpUntil(finn, [&] { return net.Roster().Side(0).size() == 2; }));
    frame->Battle().turn.side = 1;
    AiControl& b = frame->Battle();
    const std::string before = Saved();

    // Her move of a whole stack into an empty neighbour.
    std::string move;
    HexPos from, into;
    for (std::int32_t x = 0; x < b.Width() && move.empty(); ++x)
        for (std::int32_t y = 0; y < b.Height() && move.empty(); ++y) {
            if (!b.HexHasUnits(x, y) || b.HexOwnerSide(x, y) != 1)
                continue;
            for (int d = 0; d < 6 && move.empty(); ++d) {
                HexPos to;
                if (!AdjacentHex(x, y, HexsideSet::FromIndex(d), to) || !b.OnMap(to) ||
                    b.HexHasUnits(to.x, to.y))
                    continue;
                BattleRollback back(b);
                back.KeepHex({x, y});
                back.KeepHex(to);
                std::vector<int> all;
                for (std::size_t i = 1; i <= b.StackAt(x, y).Count(); ++i)
                    all.push_back(static_cast<int>(i));
                int count = static_cast<int>(all.size());
                String refusal;
                b.MoveUnits(refusal, x, y, to.x, to.y, all.data(), count);
                if (refusal.IsEmpty() && !b.HexHasUnits(x, y)) {
                    move = MessageTexts::Move(b, {x, y}, to);
                    from = {x, y};
                    into = to;
                }
                back.Restore();
            }
        }
    ASSERT_FALSE(move.empty());
    ASSERT_EQ(Saved(), before);
    // The rest of the order: another hex of hers as it stands, again and again.
    HexPos other;
    for (std::int32_t x = 0; x < b.Width() && other.IsNone(); ++x)
        for (std::int32_t y = 0; y < b.Height() && other.IsNone(); ++y)
            if (b.HexHasUnits(x, y) && b.HexOwnerSide(x, y) == 1 && HexPos(x, y) != from)
                other = {x, y};
    ASSERT_FALSE(other.IsNone());
    const std::string filler = MessageTexts::HexState('g', b, other);
    const std::string emptied = Forged(HexOfSide(0), [](UnitStack& s) {
        UnitStack none;
        s.Swap(none);
    });
    const std::size_t fillers =
        std::min(SessionPeer::kMaxOrderMessages - 2,
                 (SessionPeer::kMaxOrderBytes - move.size() - emptied.size()) / filler.size());

    // A command no menu item gives, seen when it runs.
    const int probeId = wxID_HIGHEST + 4711;
    struct Ran {
        bool done = false, whileJudged = false, afterTheOrder = false;
    };
    Ran command, call;
    std::function<bool()> judged; // the order of the row was kept or refused
    const auto note = [&](Ran& r) {
        r.done = true;
        r.whileJudged = WxEventWait::Active();
        r.afterTheOrder = judged();
    };
    struct Handler {
        std::function<void()> run;
        void On(wxCommandEvent&) { run(); }
    } handler{[&] { note(command); }};
    frame->Bind(wxEVT_MENU, &Handler::On, &handler, probeId);
    GameMapView& map = frame->Map();
    HexPos lastClicked; // each row clicks elsewhere, the pointer moving there
    const struct {
        const char* what;
        bool kept;
    } rows[] = {{"refused at its end", false}, {"kept", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string start = Saved();
        eve.Read();
        const auto frameOf = [&](const std::string& text, FrameKind kind = FrameKind::Message) {
            return EncodeFrame({kind, eve.Sequence(), 0, kAllPlayers, text});
        };
        // The move first: the map follows it before the window first answers.
        std::string bytes = frameOf(move);
        for (std::size_t i = 0; i < fillers; ++i)
            bytes += frameOf(filler);
        if (!row.kept)
            bytes += frameOf(emptied);
        bytes += frameOf("", FrameKind::OrderEnd);
        const std::size_t messages = fillers + (row.kept ? 1 : 2);

        frame->SelectHex(0, 0);
        RunEventsFor(50);
        command = call = Ran{};
        const std::uint32_t sequence = peer->Sequence();
        const std::size_t refusals = Refusals();
        const int finnHad = finn.Messages();
        judged = [&] { return Refusals() > refusals || peer->Sequence() >= sequence + messages; };
        std::atomic<bool> written{false};
        // Ticks of a timer of the window's while the order is judged: the first makes the
        // queued work and a click on the map; the hot spot stays where the order's move put
        // it until the order is done.
        int ticks = 0, movedEarly = 0;
        HexPos hotFirst, clicked;
        wxTimer probe;
        bool orderDone = false;
        probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            orderDone = orderDone || judged();
            // (Until the whole order is in it is not judged.)
            if (!written || !WxEventWait::Active() || orderDone)
                return;
            if (ticks++ == 0) {
                hotFirst = map.HotSpot();
                wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, probeId));
                frame->CallAfter([&] { note(call); });
                // A hex the map shows now where no other window (the chat) lies on it.
                wxWindow* area = frame->MapWindow()->DrawingArea();
                wxPoint spot;
                for (std::int32_t x = 0; x < b.Width() && clicked.IsNone(); ++x)
                    for (std::int32_t y = 0; y < b.Height() && clicked.IsNone(); ++y) {
                        const wxPoint p(map.HexCentreX(x, y) - map.ScrollOffsetX(),
                                        map.HexCentreY(x, y) - map.ScrollOffsetY());
                        spot = area->ClientToScreen(p);
                        if (HexPos(x, y) != hotFirst && HexPos(x, y) != lastClicked &&
                            area->GetClientRect().Contains(p) && wxFindWindowAtPoint(spot) == area)
                            clicked = {x, y};
                    }
                QuietInput::MoveMouse(spot);
                QuietInput::ClickLeft();
                QuietInput::Sync();
            } else if (map.HotSpot() != hotFirst) {
                ++movedEarly;
            }
        });
        probe.Start(5);
        std::thread writer([&] {
            eve.Write(bytes, std::chrono::seconds(30));
            written = true;
        });
        // The window's own loop, as the program runs it: the order's slices answer it.
        wxGUIEventLoop loop;
        wxTimer until;
        until.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            finn.Read();
            // (Nothing was made when the window never answered during the order.)
            if (written && judged() && (ticks == 0 || (command.done && call.done)))
                loop.ScheduleExit();
        });
        until.Start(10);
        const bool finished = RunLoopUntilExit(loop, 60000);
        until.Stop();
        writer.join();
        probe.Stop();
        ASSERT_TRUE(finished) << "ticks " << ticks << ", refusals " << Refusals() - refusals
                              << ", sent on " << peer->Sequence() - sequence;
        ASSERT_GE(ticks, 2) << "the window answered while the order was judged";
        ASSERT_FALSE(clicked.IsNone());
        lastClicked = clicked;
        EXPECT_TRUE(RunEventsUntil([&] { return map.HotSpot() == clicked; }));
        EXPECT_EQ(movedEarly, 0) << "the click ran in the middle of the order";
        for (const Ran* r : {&command, &call}) {
            EXPECT_FALSE(r->whileJudged);
            EXPECT_TRUE(r->afterTheOrder);
        }
        if (row.kept) {
            EXPECT_EQ(Refusals(), refusals) << LastRefusal();
            EXPECT_EQ(peer->Sequence(), sequence + messages);
            EXPECT_TRUE(PumpUntil(
                finn, [&] { return finn.Messages() - finnHad >= static_cast<int>(messages); }));
            EXPECT_EQ(finn.Messages() - finnHad, static_cast<int>(messages));
            EXPECT_FALSE(b.HexHasUnits(from.x, from.y));
            EXPECT_TRUE(b.HexHasUnits(into.x, into.y));
        } else {
            EXPECT_EQ(Refusals(), refusals + 1);
            EXPECT_NE(LastRefusal().find("removed"), std::string::npos) << LastRefusal();
            EXPECT_EQ(Saved(), start);
            EXPECT_TRUE(PumpUntil(eve, [&] { return eve.States() >= 2; }));
            // Nothing of it went on.
            finn.Read();
            EXPECT_EQ(finn.Messages(), finnHad);
        }
        EXPECT_FALSE(eve.Closed());
        EXPECT_FALSE(finn.Closed());
    }
    frame->Unbind(wxEVT_MENU, &Handler::On, &handler, probeId);
}

} // namespace
