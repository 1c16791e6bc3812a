// SPDX-License-Identifier: MIT
#include "io.h"

#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <span>

namespace pdate {

Output::Output(int fd) : fd_(fd), buffer_(new char[BufferSize]) {}

void Output::writeAll(const char* data, std::size_t size) {
    while (size > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno != EINTR) error_ = errno;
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

bool Output::flush() {
    writeAll(buffer_.get(), size_);
    size_ = 0;
    return error_ == 0;
}

LineReader::LineReader(int fd, Output& output)
    : fd_(fd), output_(output), buffer_(new char[BufferSize]) {}

bool LineReader::fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {  // keep the start of the unfinished line at the front
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    output_.flush();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get() + end_, BufferSize - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error_ = errno;
        atEnd_ = true;
        return false;
    }
}

// The line [begin_, end), the bytes up to end + skip being consumed.
std::optional<std::string_view> LineReader::takeLine(std::size_t end, std::size_t skip) {
    std::string_view line(buffer_.get() + begin_, end - begin_);
    begin_ = end + skip;
    if (!overlong_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<std::string_view> LineReader::next() {
    overlong_ = false;
    for (;;) {
        const char* start = buffer_.get() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (skipping_) {  // drop the rest of an overlong line, then carry on after it
            if (newline == nullptr) {
                begin_ = end_;
                if (!fill()) return std::nullopt;
                continue;
            }
            begin_ += static_cast<std::size_t>(newline - start) + 1;
            skipping_ = false;
            continue;
        }
        if (newline != nullptr)
            return takeLine(static_cast<std::size_t>(newline - buffer_.get()), 1);
        if (end_ - begin_ == MaxLineLength) {  // a full buffer and no line end
            overlong_ = true;
            skipping_ = true;
            return takeLine(end_, 0);
        }
        if (!fill()) {
            if (begin_ == end_) return std::nullopt;
            return takeLine(end_, 0);  // the last line, without "\n"
        }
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
    ssize_t written = ::writev(STDERR_FILENO, vectors.data(), static_cast<int>(count));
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
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }
}

}  // namespace

void reportInput(Output& output, std::string_view what, std::string_view input) {
    output.flush();
    const std::array<std::string_view, 5> parts{"pdate: ", what, ": ", input, "\n"};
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
