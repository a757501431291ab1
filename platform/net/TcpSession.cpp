#include "platform/net/TcpSession.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "platform/net/FrameDecoder.h"

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// One link: the host has one per caller, a caller one to the host. Everything but alive
// is touched on the network thread only.
struct Link : std::enable_shared_from_this<Link> {
    Link(asio::io_context& io)
        : socket(io), helloTimer(io), frameTimer(io), joinTimer(io), writeTimer(io) {}

    tcp::socket socket;
    asio::steady_timer helloTimer;
    // Runs while a frame is begun and not finished.
    asio::steady_timer frameTimer;
    bool frameTimerArmed = false;
    // Runs from the hello until the user admits the caller.
    asio::steady_timer joinTimer;
    // Runs while bytes are queued to send.
    asio::steady_timer writeTimer;
    bool writeTimerArmed = false;
    std::uint64_t bytesIn = 0;  // bytes received on the link
    std::uint64_t bytesOut = 0; // bytes written on the link
    std::size_t pieceBytes = 0; // the decoder's pending bytes as last counted
    bool unhelloedCounted = false;
    bool unjoinedCounted = false;
    // A player: set on the user-interface thread under the links' lock.
    std::atomic<bool> admitted{false};
    // The host: the hello took its address's turn; until then it is held, unanswered.
    bool helloTurnTaken = false;
    NetHello heldHello;
    std::string address; // the remote address, for the per-address caps
    FrameDecoder decoder;
    std::array<std::uint8_t, 64 * 1024> readBuffer{};
    std::deque<std::string> writes;
    std::size_t writeBytes = 0;
    std::size_t writeOffset = 0; // bytes of the first write already written
    bool writing = false;
    bool paused = false;
    bool closed = false;
    bool helloed = false;
    std::uint32_t id = 0;
    std::string name;
    std::string peer; // address:port, for the log
    std::atomic<bool> alive{true};
    // Bytes of this link's frames queued and not yet taken by the user.
    std::atomic<std::size_t> queuedBytes{0};
};

using LinkPtr = std::shared_ptr<Link>;

} // namespace

struct TcpSession::Impl {
    explicit Impl(TcpOptions o) : options(std::move(o)), acceptor(io), acceptTimer(io) {
        options.name = CutHelloName(options.name);
    }

    static constexpr std::chrono::milliseconds kFirstAcceptDelay{10};
    static constexpr std::chrono::milliseconds kLastAcceptDelay{1000};

    TcpOptions options;
    asio::io_context io;
    tcp::acceptor acceptor;
    // Waits before accepting again while the process has no descriptors left.
    asio::steady_timer acceptTimer;
    std::chrono::milliseconds acceptDelay = kFirstAcceptDelay;
    // Links without a hello and callers waiting to be admitted, oldest first, and their
    // counts by remote address; network thread only.
    std::vector<LinkPtr> unhelloedLinks, unjoinedLinks;
    struct AddressCounts {
        std::size_t unhelloed = 0;
        std::size_t unjoined = 0;
    };
    std::map<std::string, AddressCounts> perAddress;
    // When each address's next hello may be answered, as it stands after the last one;
    // network thread only. Times already past are forgotten now and then.
    std::map<std::string, Clock::time_point> helloTurns;
    std::size_t forgetHelloTurnsAt = kHelloTurnsKept;
    static constexpr std::size_t kHelloTurnsKept = 1024;
    std::thread thread;
    std::function<void()> notice;
    bool host = false;
    std::atomic<bool> listening{false};
    std::atomic<bool> closing{false};
    std::uint16_t port = 0;
    std::uint32_t localId = 0;
    std::string hostName;

    // The host's callers by id, or a caller's link to the host under kHostPlayer; the
    // user-interface thread looks links up here.
    mutable std::mutex linksMutex;
    std::map<std::uint32_t, LinkPtr> links;
    std::uint32_t nextId = kHostPlayer + 1;
    std::size_t players = 0; // the admitted callers among them, under linksMutex

    // A received frame with the link it came on and the bytes it holds.
    struct Queued {
        NetFrame frame;
        LinkPtr link;
        std::size_t bytes = 0;
    };
    std::mutex queueMutex;
    std::deque<Queued> queue;
    std::size_t queuedBytes = 0; // under queueMutex
    bool noticed = false;        // a notice went out since the user last found the queue empty
    std::atomic<std::size_t> pieceBytes{0}; // the decoders' pending bytes, all links
    std::vector<LinkPtr> pausedLinks;       // network thread only
    std::atomic<bool> resumePosted{false};

    enum class JoinState { Pending, Joined, Failed };
    JoinState joinState = JoinState::Pending;

    static void Log(const Link& link, const std::string& why) {
        std::fprintf(stderr, "network: %s: %s\n", link.peer.c_str(), why.c_str());
    }

    void Queue(NetFrame frame, LinkPtr from = nullptr) {
        if (closing)
            return;
        const std::size_t bytes = kFrameHeaderBytes + frame.text.size();
        if (from)
            from->queuedBytes += bytes;
        bool wake = false;
        {
            std::lock_guard lock(queueMutex);
            queuedBytes += bytes;
            queue.push_back({std::move(frame), std::move(from), bytes});
            wake = !noticed;
            noticed = true;
        }
        // One notice until the user has taken everything: a flood of frames posts one
        // drain, not one per frame.
        if (wake && notice)
            notice();
    }

    // The queue holds as many frames or bytes as it may: reading stops.
    bool QueueFull() {
        std::lock_guard lock(queueMutex);
        return queue.size() >= options.receiveQueueFrames ||
               queuedBytes >= options.sessionBudgetBytes;
    }

    // Network thread: counts what the link's decoder holds into the session's pending bytes.
    void CountPieces(const LinkPtr& link) {
        const std::size_t now = link->decoder.Pending();
        pieceBytes += now;
        pieceBytes -= link->pieceBytes;
        link->pieceBytes = now;
    }

    // A link whose pending bytes passed its budget; it is then dropped.
    bool OverBudget(const Link& link, std::size_t more) const {
        return options.linkBudgetBytes != 0 &&
               link.queuedBytes + link.decoder.Pending() + more > options.linkBudgetBytes;
    }

    // Network thread: a link that sends nothing more for the frame timeout while a frame
    // of it is unfinished is dropped (a long frame that keeps coming is not). A link that
    // stopped reading because the queue is full is not to blame for it.
    void WatchPartialFrame(const LinkPtr& link) {
        if (link->frameTimerArmed || link->closed || link->decoder.Pending() == 0)
            return;
        link->frameTimerArmed = true;
        const std::uint64_t seen = link->bytesIn;
        link->frameTimer.expires_after(options.frameTimeout);
        link->frameTimer.async_wait([this, link, seen](const asio::error_code& e) {
            link->frameTimerArmed = false;
            if (e || link->closed)
                return;
            if (!link->paused && link->bytesIn == seen && link->decoder.Pending() > 0) {
                CloseLink(link, "frame left unfinished");
                return;
            }
            WatchPartialFrame(link);
        });
    }

    std::vector<LinkPtr> Callers(std::uint32_t except) {
        std::lock_guard lock(linksMutex);
        std::vector<LinkPtr> out;
        for (auto& [id, link] : links)
            if (id != except && link->helloed)
                out.push_back(link);
        return out;
    }

    LinkPtr Find(std::uint32_t id) const {
        std::lock_guard lock(linksMutex);
        auto it = links.find(id);
        return it == links.end() ? nullptr : it->second;
    }

    // Network thread: queues bytes for a link; an overflow closes it.
    void Write(const LinkPtr& link, std::shared_ptr<const std::string> bytes) {
        if (link->closed)
            return;
        if (link->writeBytes + bytes->size() > options.sendQueueBytes) {
            CloseLink(link, "outgoing queue overflow");
            return;
        }
        link->writeBytes += bytes->size();
        link->writes.push_back(*bytes);
        StartWrite(link);
        WatchWrites(link);
    }

    void StartWrite(const LinkPtr& link) {
        if (link->writing || link->writes.empty() || link->closed)
            return;
        link->writing = true;
        const std::string& front = link->writes.front();
        link->socket.async_write_some(
            asio::buffer(front.data() + link->writeOffset, front.size() - link->writeOffset),
            [this, link](const asio::error_code& ec, std::size_t n) {
                link->writing = false;
                if (link->closed)
                    return;
                if (ec) {
                    CloseLink(link, "write failed: " + ec.message());
                    return;
                }
                link->bytesOut += n;
                link->writeOffset += n;
                link->writeBytes -= n;
                if (link->writeOffset == link->writes.front().size()) {
                    link->writes.pop_front();
                    link->writeOffset = 0;
                }
                StartWrite(link);
            });
    }

    // Network thread: a link that takes none of the bytes queued for it for the send
    // timeout reads nothing and is dropped; one that reads slowly is not.
    void WatchWrites(const LinkPtr& link) {
        if (link->writeTimerArmed || link->closed || link->writes.empty())
            return;
        link->writeTimerArmed = true;
        const std::uint64_t seen = link->bytesOut;
        link->writeTimer.expires_after(options.sendTimeout);
        link->writeTimer.async_wait([this, link, seen](const asio::error_code& e) {
            link->writeTimerArmed = false;
            if (e || link->closed)
                return;
            if (!link->writes.empty() && link->bytesOut == seen) {
                CloseLink(link, "takes nothing that is sent to it");
                return;
            }
            WatchWrites(link);
        });
    }

    // From any thread: hands bytes to the network thread. False for a dead link.
    bool Post(const LinkPtr& link, std::string bytes) {
        if (!link || !link->alive)
            return false;
        auto shared = std::make_shared<const std::string>(std::move(bytes));
        asio::post(io, [this, link, shared] { Write(link, shared); });
        return true;
    }

    void StartRead(const LinkPtr& link) {
        if (link->closed || link->paused)
            return;
        link->socket.async_read_some(asio::buffer(link->readBuffer),
                                     [this, link](const asio::error_code& ec, std::size_t n) {
                                         if (link->closed)
                                             return;
                                         if (ec) {
                                             CloseLink(link, ec == asio::error::eof
                                                                 ? "closed"
                                                                 : "read failed: " + ec.message());
                                             return;
                                         }
                                         link->bytesIn += n;
                                         link->decoder.Feed(link->readBuffer.data(), n);
                                         CountPieces(link);
                                         if (OverBudget(*link, 0)) {
                                             CloseLink(link, "over its receive budget");
                                             return;
                                         }
                                         Drain(link);
                                     });
    }

    // Hands out the link's whole packets until it needs more bytes or the queue is full.
    void Drain(const LinkPtr& link) {
        NetHello hello;
        NetFrame frame;
        while (!link->closed) {
            if (QueueFull()) {
                link->paused = true;
                pausedLinks.push_back(link);
                return;
            }
            const FrameDecoder::Result got = link->decoder.Next(hello, frame);
            CountPieces(link);
            switch (got) {
            case FrameDecoder::Result::NeedMore:
                WatchPartialFrame(link);
                StartRead(link);
                return;
            case FrameDecoder::Result::Error:
                CloseLink(link, link->decoder.Error());
                return;
            case FrameDecoder::Result::Hello:
                if (!host)
                    CallerHello(link, hello);
                else if (!HostHello(link, hello))
                    return; // answered in its turn, and read on from there
                break;
            case FrameDecoder::Result::Frame:
                if (host) {
                    if (const char* why = CallerFrameRefusal(frame)) {
                        CloseLink(link, why);
                        return;
                    }
                    frame.from = link->id;
                }
                if (OverBudget(*link, kFrameHeaderBytes + frame.text.size())) {
                    CloseLink(link, "over its receive budget");
                    return;
                }
                Queue(std::move(frame), link);
                break;
            }
        }
    }

    void Resume() {
        resumePosted = false;
        std::vector<LinkPtr> paused;
        paused.swap(pausedLinks);
        for (auto& link : paused) {
            link->paused = false;
            Drain(link);
        }
    }

    bool HelloMatches(const Link& link, const NetHello& hello) {
        if (hello.application != options.application) {
            Log(link, "wrong application id");
            return false;
        }
        if (hello.version != options.version) {
            Log(link, "wrong version " + std::to_string(hello.version));
            return false;
        }
        return true;
    }

    // Network thread: the counts of the link's address, forgotten once both are 0.
    void AddressCount(const std::string& address, std::size_t AddressCounts::*count, int by) {
        AddressCounts& c = perAddress[address];
        c.*count += static_cast<std::size_t>(by);
        if (c.unhelloed == 0 && c.unjoined == 0)
            perAddress.erase(address);
    }

    static void Forget(std::vector<LinkPtr>& waiting, const Link& link) {
        auto it = std::find_if(waiting.begin(), waiting.end(),
                               [&](const LinkPtr& l) { return l.get() == &link; });
        if (it != waiting.end())
            waiting.erase(it);
    }

    void Uncount(Link& link) {
        if (link.unhelloedCounted) {
            link.unhelloedCounted = false;
            Forget(unhelloedLinks, link);
            AddressCount(link.address, &AddressCounts::unhelloed, -1);
        }
    }

    void UncountUnjoined(Link& link) {
        if (link.unjoinedCounted) {
            link.unjoinedCounted = false;
            Forget(unjoinedLinks, link);
            AddressCount(link.address, &AddressCounts::unjoined, -1);
        }
    }

    // Network thread: room for one more waiting link under the cap of all: the oldest link
    // of the address that holds the most gives way, so that a few addresses cannot hold
    // every place. False when the cap leaves no room at all.
    bool MakeRoom(std::vector<LinkPtr>& waiting, std::size_t cap, std::size_t AddressCounts::*count,
                  bool log) {
        if (waiting.size() < cap)
            return true;
        if (waiting.empty())
            return false;
        std::size_t most = 0;
        for (const LinkPtr& l : waiting)
            most = std::max(most, perAddress.at(l->address).*count);
        for (const LinkPtr& l : waiting)
            if (perAddress.at(l->address).*count == most) {
                const LinkPtr victim = l; // closing it takes it out of the list
                CloseLink(victim, "gives way to a newer link", log);
                break;
            }
        return true;
    }

    // Network thread: the time the address's next hello may be answered; that turn is then
    // taken. The turns follow one another a second / hellosPerSecond apart, and as many as
    // helloBurst may fall at once.
    Clock::time_point TakeHelloTurn(const std::string& address) {
        const Clock::time_point now = Clock::now();
        if (options.helloBurst == 0 || options.hellosPerSecond == 0)
            return now;
        if (helloTurns.size() >= forgetHelloTurnsAt) {
            for (auto it = helloTurns.begin(); it != helloTurns.end();)
                it = it->second <= now ? helloTurns.erase(it) : std::next(it);
            forgetHelloTurnsAt = std::max(kHelloTurnsKept, 2 * helloTurns.size());
        }
        const Clock::duration interval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
            static_cast<Clock::rep>(options.hellosPerSecond);
        Clock::time_point& next = helloTurns[address];
        const Clock::time_point base = std::max(next, now);
        next = base + interval;
        return std::max(now, base - interval * static_cast<Clock::rep>(options.helloBurst - 1));
    }

    bool PlayersFull() {
        std::lock_guard lock(linksMutex);
        return players + 1 >= options.maxPlayers;
    }

    // Network thread: the user took the caller as a player.
    void Admitted(const LinkPtr& link) {
        if (link->closed)
            return;
        link->joinTimer.cancel();
        UncountUnjoined(*link);
    }

    // Network thread: false while the hello waits for its address's turn; the link reads
    // nothing more until it is answered or closed.
    bool HostHello(const LinkPtr& link, const NetHello& hello) {
        if (!HelloMatches(*link, hello)) {
            CloseLink(link, "hello refused");
            return true;
        }
        const bool admission = options.joinTimeout.count() > 0;
        if (admission) {
            auto it = perAddress.find(link->address);
            if (it != perAddress.end() && it->second.unjoined >= options.maxUnjoinedPerAddress) {
                CloseLink(link, "too many callers of its address waiting to join");
                return true;
            }
        }
        if (PlayersFull()) {
            CloseLink(link, "session full");
            return true;
        }
        if (!link->helloTurnTaken) {
            link->helloTurnTaken = true;
            const Clock::time_point turn = TakeHelloTurn(link->address);
            if (turn > Clock::now()) {
                // Still a link without a hello: its caps and its address's hold it.
                link->heldHello = hello;
                link->helloTimer.expires_at(turn);
                link->helloTimer.async_wait([this, link](const asio::error_code& e) {
                    if (!e && !link->closed && HostHello(link, link->heldHello))
                        Drain(link);
                });
                return false;
            }
        }
        Uncount(*link);
        if (admission &&
            !MakeRoom(unjoinedLinks, options.maxUnjoined, &AddressCounts::unjoined, true)) {
            CloseLink(link, "no room for callers waiting to join");
            return true;
        }
        {
            // The host counts as a player; ids run out only after four billion callers.
            std::lock_guard lock(linksMutex);
            if (players + 1 < options.maxPlayers && nextId != 0) {
                link->id = nextId++;
                links[link->id] = link;
                if (!admission) {
                    link->admitted = true;
                    ++players;
                }
            }
        }
        if (link->id == 0) {
            CloseLink(link, "session full");
            return true;
        }
        link->helloTimer.cancel();
        link->helloed = true;
        link->name = hello.name;
        if (admission) {
            link->unjoinedCounted = true;
            unjoinedLinks.push_back(link);
            AddressCount(link->address, &AddressCounts::unjoined, 1);
            link->joinTimer.expires_after(options.joinTimeout);
            link->joinTimer.async_wait([this, link](const asio::error_code& e) {
                if (!e && !link->admitted)
                    CloseLink(link, "did not join in time");
            });
        }
        Write(link, std::make_shared<const std::string>(EncodeHello(
                        {options.application, options.version, link->id, options.name})));
        NetFrame joined{FrameKind::Joined, 0, link->id, kAllPlayers, link->name};
        auto bytes = std::make_shared<const std::string>(EncodeFrame(joined));
        for (auto& other : Callers(link->id))
            Write(other, bytes);
        Queue(std::move(joined));
        return true;
    }

    void CallerHello(const LinkPtr& link, const NetHello& hello) {
        if (!HelloMatches(*link, hello) || hello.id == kAllPlayers || hello.id == kHostPlayer) {
            CloseLink(link, "hello refused");
            return;
        }
        link->helloed = true;
        link->id = kHostPlayer;
        link->name = hello.name;
        localId = hello.id;
        hostName = hello.name;
        joinState = JoinState::Joined;
    }

    void CloseLink(const LinkPtr& link, const std::string& why, bool log = true) {
        if (link->closed)
            return;
        link->closed = true;
        link->alive = false;
        if (!closing && log)
            Log(*link, why);
        Uncount(*link);
        UncountUnjoined(*link);
        asio::error_code ignored;
        link->helloTimer.cancel();
        link->frameTimer.cancel();
        link->joinTimer.cancel();
        link->writeTimer.cancel();
        pieceBytes -= link->pieceBytes;
        link->pieceBytes = 0;
        link->socket.shutdown(tcp::socket::shutdown_both, ignored);
        link->socket.close(ignored);
        {
            std::lock_guard lock(linksMutex);
            auto it = links.find(link->id);
            if (it != links.end() && it->second == link) {
                links.erase(it);
                if (link->admitted)
                    --players;
            }
        }
        if (!host) {
            if (joinState == JoinState::Pending)
                joinState = JoinState::Failed;
            else
                Queue({FrameKind::Left, 0, kHostPlayer, localId, link->name});
            return;
        }
        if (!link->helloed)
            return;
        NetFrame left{FrameKind::Left, 0, link->id, kAllPlayers, link->name};
        auto bytes = std::make_shared<const std::string>(EncodeFrame(left));
        for (auto& other : Callers(link->id))
            Write(other, bytes);
        Queue(std::move(left));
    }

    // Out of descriptors or memory: accepting again at once would only spin.
    static bool OutOfResources(const asio::error_code& ec) {
        return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
               ec == asio::error::no_memory ||
               ec == asio::error_code(ENFILE, asio::error::get_system_category());
    }

    void Accept() {
        auto link = std::make_shared<Link>(io);
        acceptor.async_accept(link->socket, [this, link](const asio::error_code& ec) {
            if (ec) {
                if (ec == asio::error::operation_aborted || !acceptor.is_open())
                    return;
                if (!OutOfResources(ec)) {
                    Accept();
                    return;
                }
                if (acceptDelay == kFirstAcceptDelay)
                    std::fprintf(stderr, "network: accept failed: %s; waiting\n",
                                 ec.message().c_str());
                acceptTimer.expires_after(acceptDelay);
                acceptDelay = std::min(acceptDelay * 2, kLastAcceptDelay);
                acceptTimer.async_wait([this](const asio::error_code& e) {
                    if (!e && acceptor.is_open())
                        Accept();
                });
                return;
            }
            acceptDelay = kFirstAcceptDelay;
            asio::error_code ignored;
            auto remote = link->socket.remote_endpoint(ignored);
            link->address = remote.address().to_string();
            link->peer = link->address + ":" + std::to_string(remote.port());
            const auto counts = perAddress.find(link->address);
            // Idle connections must not keep real callers out: those of one address are
            // capped below the cap of all, and at the cap of all the address holding the
            // most makes room (quietly: a flood of them would flood the log).
            if ((counts != perAddress.end() &&
                 counts->second.unhelloed >= options.maxUnhelloedPerAddress) ||
                !MakeRoom(unhelloedLinks, options.maxUnhelloed, &AddressCounts::unhelloed, false)) {
                link->closed = true;
                link->alive = false;
                link->socket.close(ignored);
                Accept();
                return;
            }
            link->unhelloedCounted = true;
            unhelloedLinks.push_back(link);
            AddressCount(link->address, &AddressCounts::unhelloed, 1);
            link->decoder.SetMaxText(options.maxFrameText);
            link->socket.set_option(tcp::no_delay(true), ignored);
            link->helloTimer.expires_after(options.helloTimeout);
            link->helloTimer.async_wait([this, link](const asio::error_code& e) {
                if (!e && !link->helloed)
                    CloseLink(link, "no hello in time");
            });
            StartRead(link);
            Accept();
        });
    }

    void StartThread() {
        io.restart();
        thread = std::thread([this] {
            auto guard = asio::make_work_guard(io);
            io.run();
        });
    }

    void Shutdown() {
        closing = true;
        listening = false;
        asio::error_code ignored;
        acceptor.close(ignored);
        acceptTimer.cancel();
        std::vector<LinkPtr> all;
        {
            std::lock_guard lock(linksMutex);
            for (auto& [id, link] : links)
                all.push_back(link);
        }
        for (auto& link : all)
            CloseLink(link, "session closed");
        for (auto& link : pausedLinks)
            CloseLink(link, "session closed");
        pausedLinks.clear();
    }
};

TcpSession::TcpSession(TcpOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

TcpSession::~TcpSession() {
    Close();
}

void TcpSession::SetNotice(std::function<void()> notice) {
    impl_->notice = std::move(notice);
}

bool TcpSession::IsHost() const {
    return impl_->host;
}
std::uint32_t TcpSession::LocalId() const {
    return impl_->localId;
}
std::string TcpSession::HostName() const {
    return impl_->hostName;
}
std::uint16_t TcpSession::Port() const {
    return impl_->port;
}

bool TcpSession::IsOpen() const {
    if (impl_->host)
        return impl_->listening;
    auto link = impl_->Find(kHostPlayer);
    return link && link->alive;
}

bool TcpSession::Host(const std::string& address, std::uint16_t port) {
    Impl& d = *impl_;
    if (d.thread.joinable() || d.closing)
        return false;
    asio::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec)
        return false;
    const tcp::endpoint endpoint(ip, port);
    d.acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        d.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        d.acceptor.bind(endpoint, ec);
    if (!ec)
        d.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        asio::error_code ignored;
        d.acceptor.close(ignored);
        return false;
    }
    d.port = d.acceptor.local_endpoint(ec).port();
    d.host = true;
    d.localId = kHostPlayer;
    d.listening = true;
    d.Accept();
    d.StartThread();
    return true;
}

bool TcpSession::Join(const std::string& address, std::uint16_t port) {
    Impl& d = *impl_;
    if (d.thread.joinable() || d.closing || d.host)
        return false;
    asio::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        // A host name: resolve it on this thread.
        tcp::resolver resolver(d.io);
        auto found = resolver.resolve(address, std::to_string(port), ec);
        if (ec || found.empty())
            return false;
        return Join(found.begin()->endpoint().address().to_string(), port);
    }
    auto link = std::make_shared<Link>(d.io);
    link->peer = address + ":" + std::to_string(port);
    link->id = kHostPlayer;
    {
        std::lock_guard lock(d.linksMutex);
        d.links[kHostPlayer] = link;
    }
    d.joinState = Impl::JoinState::Pending;
    link->socket.async_connect(tcp::endpoint(ip, port), [&d, link](const asio::error_code& e) {
        if (e) {
            d.CloseLink(link, "connect failed: " + e.message());
            return;
        }
        asio::error_code ignored;
        link->socket.set_option(tcp::no_delay(true), ignored);
        d.Write(link, std::make_shared<const std::string>(EncodeHello(
                          {d.options.application, d.options.version, 0, d.options.name})));
        d.StartRead(link);
    });
    // Runs the network on this thread until the host's hello is in or time is up; the
    // network thread takes over after.
    const auto deadline = std::chrono::steady_clock::now() + d.options.helloTimeout;
    while (d.joinState == Impl::JoinState::Pending) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || d.io.run_one_for(deadline - now) == 0) {
            if (d.io.stopped() || std::chrono::steady_clock::now() >= deadline)
                break;
        }
    }
    if (d.joinState != Impl::JoinState::Joined) {
        if (!link->closed)
            d.CloseLink(link, "no hello from the host in time");
        d.io.restart();
        d.io.poll();
        return false;
    }
    d.StartThread();
    return true;
}

bool TcpSession::Send(std::uint32_t to, FrameKind kind, std::uint32_t sequence,
                      const std::string& text) {
    Impl& d = *impl_;
    if (d.closing)
        return false;
    const NetFrame frame{kind, sequence, d.localId, to, text};
    if (!d.host) {
        if (to != kAllPlayers && to != kHostPlayer)
            return false;
        return d.Post(d.Find(kHostPlayer), EncodeFrame(frame));
    }
    return Relay(frame, to);
}

bool TcpSession::Relay(const NetFrame& frame, std::uint32_t to) {
    Impl& d = *impl_;
    if (!d.host || d.closing || !d.listening)
        return false;
    if (to != kAllPlayers)
        return d.Post(d.Find(to), EncodeFrame(frame));
    const std::string bytes = EncodeFrame(frame);
    for (auto& link : d.Callers(frame.from))
        d.Post(link, bytes);
    return true;
}

bool TcpSession::Admit(std::uint32_t id) {
    Impl& d = *impl_;
    if (!d.host || d.closing)
        return false;
    LinkPtr link;
    bool full = false;
    {
        // The player's place is taken here, so that two callers admitted at once cannot
        // both take the last one.
        std::lock_guard lock(d.linksMutex);
        auto it = d.links.find(id);
        if (it == d.links.end() || !it->second->alive)
            return false;
        link = it->second;
        if (!link->admitted) {
            full = d.players + 1 >= d.options.maxPlayers;
            if (!full) {
                link->admitted = true;
                ++d.players;
            }
        }
    }
    if (full) {
        asio::post(d.io, [&d, link] { d.CloseLink(link, "session full"); });
        return false;
    }
    asio::post(d.io, [&d, link] { d.Admitted(link); });
    return true;
}

void TcpSession::Drop(std::uint32_t id) {
    Impl& d = *impl_;
    if (!d.host || d.closing)
        return;
    auto link = d.Find(id);
    if (link)
        asio::post(d.io, [&d, link] { d.CloseLink(link, "dropped"); });
}

bool TcpSession::Receive(NetFrame& frame) {
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.queueMutex);
        if (d.queue.empty()) {
            d.noticed = false; // the next frame queued calls the notice again
            return false;
        }
        Impl::Queued& q = d.queue.front();
        frame = std::move(q.frame);
        d.queuedBytes -= q.bytes;
        if (q.link)
            q.link->queuedBytes -= q.bytes;
        d.queue.pop_front();
    }
    if (d.thread.joinable() && !d.closing && !d.resumePosted.exchange(true))
        asio::post(d.io, [&d] { d.Resume(); });
    return true;
}

std::size_t TcpSession::PendingBytes() const {
    std::lock_guard lock(impl_->queueMutex);
    return impl_->queuedBytes + impl_->pieceBytes;
}

void TcpSession::Close() {
    Impl& d = *impl_;
    if (d.thread.joinable()) {
        asio::post(d.io, [&d] {
            d.Shutdown();
            d.io.stop();
        });
        d.thread.join();
    } else {
        d.Shutdown();
    }
    d.closing = true;
}
