#pragma once
// Plays a recording or a turn's log again: the messages are read one at a time (each ended
// by '|' and the rest of its line) and executed; a run of messages that ask for no pause
// is executed in one loop, so thousands of them use no stack. A message that asks for a
// pause ends the run, and the caller waits that long before the next run (the frame's
// timer 5).

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <string>

#include "net/RemoteReceiver.h"

class ModeState;

// How reading one logged message ended.
enum class LoggedMessage { kRead, kEnd, kTooLong };
// The largest message read, in bytes (a recording's state message is the battle text).
constexpr std::size_t kMaxLoggedMessage = std::size_t{16} << 20;
// Reads the characters up to '|' into text, then skips the rest of the line. kEnd when the
// stream gives out before the line's end (so a last message without its '\n' is not
// executed), kTooLong when the message runs past kMaxLoggedMessage.
LoggedMessage ReadLoggedMessage(std::istream& in, std::string& text);

class ReplayPlayer {
public:
    using Execute = std::function<RemoteReceiver::Result(const std::string&)>;

    enum class Outcome {
        kPause, // a message asked for a pause; run again after it
        kEnded, // no message left (or an empty one): the replay is over
        kFailed // a message could not be read or executed; the stream is closed
    };

    explicit ReplayPlayer(ModeState& modes);

    // Opens the file (it must exist); a replay already open is closed first. The mode
    // state shows a replay running while the stream is open.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return in_.is_open(); }

    // Executes messages until one asks for a pause (its pause given), the end, or a failure
    // (why given).
    Outcome Run(const Execute& execute, std::int32_t& pause, std::string& why);

    // Messages executed since the replay was opened.
    std::size_t Executed() const { return executed_; }

private:
    ModeState& modes_;
    std::ifstream in_;
    std::size_t executed_ = 0;
};
