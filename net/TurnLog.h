#pragma once
// The log of command messages: the turn log "pbemail.yyy" of an e-mail or hot-seat turn,
// or a recording. Each message is written as its text, '|' and '\n', and flushed at once,
// so a crash keeps every message written before it. A write that fails marks the log
// failed until it is opened again truncated: no battle file is made from a log that lost
// a message.

#include <fstream>
#include <string>

class TurnLog {
public:
    // Opens the log on path, truncated or for appending; false when it cannot be opened.
    bool Open(const std::string& path, bool append);
    // Closes the log; false when closing failed. Closing a closed log succeeds.
    bool Close();
    bool IsOpen() const { return out_.is_open(); }
    // Whether a message was lost since the log was last opened truncated.
    bool Failed() const { return failed_; }
    const std::string& Path() const { return path_; }

    // Writes one message and its end mark; false (and the log failed) when it could not be
    // written. Nothing happens while the log is closed.
    bool Append(const std::string& text);

private:
    std::ofstream out_;
    std::string path_;
    bool failed_ = false;
};
