/*
 * Feeds the messages of a recorded log, one by one, to a function the caller supplies. Open sets
 * the shared replaying flag and Close clears it, while Run reads and executes until a message asks
 * for a pause, the text gives out or something fails. A failure closes the stream inside Run;
 * after kEnded it stays open, and the flag set, until Close is called.
 */
#include "net/ReplayPlayer.h"

#include "common/RegularFile.h"
#include "net/ModeState.h"

LoggedMessage ReadLoggedMessage(std::istream& in, std::string& text) {
    text.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good())
        return LoggedMessage::kEnd;
    using Traits = std::char_traits<char>;
    bool tooLong = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            // Reading the buffer directly sets no state bits, so they are set here and the next
            // call stops at the good() test.
            in.setstate(std::ios::eofbit | std::ios::failbit);
            return LoggedMessage::kEnd;
        }
        if (Traits::to_char_type(c) == '|')
            break;
        // Tested before the push: exactly 16 MiB followed by '|' still passes, one byte more does
        // not.
        if (text.size() >= kMaxLoggedMessage) {
            tooLong = true;
            break;
        }
        text.push_back(Traits::to_char_type(c));
    }
    if (tooLong) {
        text.clear();
        return LoggedMessage::kTooLong;
    }
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit | std::ios::failbit);
            return LoggedMessage::kEnd;
        }
        if (Traits::to_char_type(c) == '\n')
            return LoggedMessage::kRead;
    }
}

ReplayPlayer::ReplayPlayer(ModeState& modes) : modes_(modes) {}

bool ReplayPlayer::Open(const std::string& path) {
    // Clears the replaying flag too, so a file that fails to open leaves it false.
    Close();
    in_ = OpenRegularFile(path, std::ios::in | std::ios::binary);
    if (!in_.is_open())
        return false;
    executed_ = 0;
    modes_.replaying = true;
    return true;
}

void ReplayPlayer::Close() {
    if (in_.is_open())
        in_.close();
    in_.clear();
    modes_.replaying = false;
}

ReplayPlayer::Outcome ReplayPlayer::Run(const Execute& execute, std::int32_t& pause,
                                        std::string& why) {
    pause = 0;
    why.clear();
    std::string text;
    while (in_.is_open()) {
        switch (ReadLoggedMessage(in_, text)) {
        case LoggedMessage::kEnd:
            return Outcome::kEnded;
        case LoggedMessage::kTooLong:
            Close();
            why = "a message longer than 16 MiB";
            return Outcome::kFailed;
        case LoggedMessage::kRead:
            break;
        }
        // A line that begins with '|' ends the replay even when more lines follow.
        if (text.empty())
            return Outcome::kEnded;
        const RemoteReceiver::Result result = execute(text);
        // Counted before the result is looked at, so a refused message counts as well.
        ++executed_;
        if (!result.ok) {
            Close();
            why = result.refusal;
            return Outcome::kFailed;
        }
        if (result.pause > 0) {
            pause = result.pause;
            return Outcome::kPause;
        }
    }
    return Outcome::kEnded;
}
