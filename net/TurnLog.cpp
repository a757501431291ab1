/*
 * Appends messages to a file stream whose error bits are cleared after a failure, so that a later
 * message is still tried; failed_ remembers the loss instead.
 */
#include "net/TurnLog.h"

bool TurnLog::Open(const std::string& path, bool append) {
    if (out_.is_open())
        out_.close();
    out_.clear();
    path_ = path;
    out_.open(path, std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out_.is_open()) {
        out_.clear();
        return false;
    }
    // Appending continues an existing log, so an earlier loss stays marked.
    if (!append)
        failed_ = false;
    return true;
}

bool TurnLog::Close() {
    if (!out_.is_open())
        return true;
    out_.close();
    const bool ok = !out_.fail();
    out_.clear();
    return ok;
}

bool TurnLog::Append(const std::string& text) {
    if (!out_.is_open())
        return false;
    out_ << text << "|\n";
    out_.flush();
    if (!out_) {
        failed_ = true;
        out_.clear();
        return false;
    }
    return true;
}
