/*
 * Checks each read against a size measured once in Open, so the stream must be opened first.
 */
#include "platform/RiffStream.h"

bool RiffStream::Open(std::unique_ptr<std::istream> stream) {
    Close();
    if (!stream || !*stream)
        return false;
    stream_ = std::move(stream);
    stream_->seekg(0, std::ios::end);
    const std::streamoff end = stream_->tellg();
    size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    return true;
}

bool RiffStream::ReadAt(std::uint64_t offset, void* into, std::size_t bytes) {
    // Testing offset first keeps the unsigned subtraction from wrapping: with size 100, offset 96
    // allows 4 bytes.
    if (!stream_ || offset > size_ || bytes > size_ - offset || !Seek(offset))
        return false;
    stream_->read(static_cast<char*>(into), static_cast<std::streamsize>(bytes));
    return static_cast<std::size_t>(stream_->gcount()) == bytes;
}

bool RiffStream::Seek(std::uint64_t offset) {
    // seekg does nothing while a failed read's failbit is set.
    stream_->clear();
    stream_->seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(*stream_);
}
