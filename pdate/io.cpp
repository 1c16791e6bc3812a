// SPDX-License-Identifier: MIT
#include "io.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <string>

#include "text.h"

namespace pdate {
namespace {

// Waits until a descriptor that said EAGAIN can be read or written (or has failed, which the
// retried call then reports); false when poll itself fails.
bool waitUntilReady(int fd, short events) {
    pollfd watched{fd, events, 0};
    for (;;) {
        if (::poll(&watched, 1, -1) >= 0) return true;  // ready, or an error the retry will meet
        if (errno != EINTR) return false;
    }
}

// Whether a read or write on a descriptor that failed (errno saying why) is to be made again:
// it was interrupted, or it said EAGAIN and the descriptor is ready now. A non-blocking
// descriptor (a parent may hand over one) says EAGAIN when its pipe is full or empty: waiting
// for the other end loses nothing. When false, errno says what failed.
bool retryAfterFailure(int fd, short events) {
    if (errno == EINTR) return true;
    return (errno == EAGAIN || errno == EWOULDBLOCK) && waitUntilReady(fd, events);
}

}  // namespace

Output::Output(int fd) : fd_(fd), buffer_(new char[BufferSize]) {}

void Output::writeAll(const char* data, std::size_t size) {
    while (size > 0 && error_ == 0) {
        wroteAny_ = true;
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (!retryAfterFailure(fd_, POLLOUT)) error_ = errno;
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void Output::write(std::string_view text) {
    if (text.size() > BufferSize - size_) {
        flush();
        if (text.size() >= BufferSize) {  // larger than the buffer: straight through
            writeAll(text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_.get() + size_, text.data(), text.size());
    size_ += text.size();
}

void Output::rewriteSince(Mark mark, std::string (*rewrite)(std::string_view)) {
    if (mark.flushes != flushes_ || mark.size > size_) return;
    const std::string text = rewrite({buffer_.get() + mark.size, size_ - mark.size});
    size_ = mark.size;
    write(text);
}

bool Output::flush() {
    ++flushes_;
    writeAll(buffer_.get(), size_);
    size_ = 0;
    return error_ == 0;
}

LineReader::LineReader(int fd, Output& output)
    : fd_(fd), output_(output), buffer_(new char[Capacity]) {}

bool LineReader::fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {  // keep the start of the unfinished line at the front
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    output_.flush();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get() + end_, Capacity - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && retryAfterFailure(fd_, POLLIN)) continue;
        if (got < 0) error_ = errno;
        atEnd_ = true;
        return false;
    }
}

namespace {

// Whether a line's bytes so far are blanks, a CR being allowed only as its last byte (before
// its "\n" or the end of the input).
struct BlankTracker {
    bool blank = true;
    bool carriageReturn = false;  // the last byte seen was a CR

    void see(std::string_view bytes) {
        for (const char c : bytes) {
            if (carriageReturn || !(isBlank(c) || c == '\r')) blank = false;
            carriageReturn = c == '\r';
        }
    }
};

}  // namespace

std::optional<std::string_view> LineReader::overlongLine(std::string_view start, bool complete) {
    BlankTracker tracker;
    tracker.see(start);
    // The first bytes, cut between characters, for the message.
    std::size_t size = std::min(start.size(), prefix_.size());
    while (size > 0 && size < start.size() && isContinuationByte(start[size])) --size;
    std::memcpy(prefix_.data(), start.data(), size);
    while (!complete) {  // skip the rest of the line, up to its "\n" or the end of the input
        begin_ = end_;
        if (!fill()) break;
        const std::string_view more(buffer_.get(), end_);
        const std::size_t newline = more.find('\n');
        tracker.see(more.substr(0, newline));
        if (newline != std::string_view::npos) {
            begin_ = newline + 1;
            complete = true;
        }
    }
    if (tracker.blank) return std::string_view();  // a blank line stays one at any length
    overlong_ = true;
    return std::string_view(prefix_.data(), size);
}

std::optional<std::string_view> LineReader::next() {
    overlong_ = false;
    const auto unread = [&] { return std::string_view(buffer_.get() + begin_, end_ - begin_); };
    if (atStart_) {  // a byte-order mark at the start of the input is no part of a line
        while (unread().size() < Bom.size() && Bom.starts_with(unread()) && fill()) {
        }
        if (unread().starts_with(Bom)) begin_ += Bom.size();
        atStart_ = false;
    }
    for (;;) {
        const std::size_t newline = unread().find('\n');
        const bool full = end_ - begin_ == Capacity;
        if (newline == std::string_view::npos && !full) {
            if (fill()) continue;
            if (unread().empty()) return std::nullopt;
        }
        // The line ends at its "\n" or at the end of the input, or is too long for the buffer.
        const bool complete = !full || newline != std::string_view::npos;
        std::string_view line = unread().substr(0, newline);
        begin_ += line.size() + (newline != std::string_view::npos ? 1 : 0);
        if (complete && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!complete || line.size() > MaxLineLength) return overlongLine(line, complete);
        return line;
    }
}

namespace {

void writeToStandardError(std::span<const std::string_view> parts) {
    std::array<iovec, 8> vectors{};
    std::size_t count = 0;
    for (const std::string_view part : parts)
        vectors[count++] = {const_cast<char*>(part.data()), part.size()};
    // One writev, so that the line is not split among other processes' messages; a short
    // write (rare, for huge inputs) is completed part by part.
    ssize_t written = -1;
    do {
        written = ::writev(STDERR_FILENO, vectors.data(), static_cast<int>(count));
    } while (written < 0 && retryAfterFailure(STDERR_FILENO, POLLOUT));
    if (written < 0) return;  // nothing more can be said about it
    auto done = static_cast<std::size_t>(written);
    for (const std::string_view part : parts) {
        if (done >= part.size()) {
            done -= part.size();
            continue;
        }
        std::string_view rest = part.substr(done);
        done = 0;
        while (!rest.empty()) {
            const ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
            if (n < 0 && retryAfterFailure(STDERR_FILENO, POLLOUT)) continue;
            if (n <= 0) return;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }
}

}  // namespace

void reportInput(Output& output, std::string_view what, std::string_view input,
                 std::string_view suffix) {
    output.flush();
    const std::string shown = quoted(input);
    const std::array<std::string_view, 6> parts{"pdate: ", what, ": ", shown, suffix, "\n"};
    writeToStandardError(parts);
}

void report(Output& output, std::string_view message) {
    report(output, message, {});
}

void report(Output& output, std::string_view message, std::string_view moreLines) {
    output.flush();
    const std::array<std::string_view, 4> parts{"pdate: ", message, "\n", moreLines};
    writeToStandardError(parts);
}

}  // namespace pdate
