// SPDX-License-Identifier: MIT
// Buffered output to a file descriptor and buffered lines from one: one large buffer each,
// allocated once, so that a batch of any length runs in bounded memory with no allocation per
// line.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace pdate {

inline constexpr std::size_t BufferSize = std::size_t{64} * 1024;

// Writes to a file descriptor through one buffer. The first failed write is remembered and
// ends all later writing; error() gives its errno for the caller to report once. A broken
// pipe ends the program by SIGPIPE, as for any tool, unless SIGPIPE is ignored, in which case
// it is a write error like the others.
class Output {
  public:
    explicit Output(int fd);

    void write(std::string_view text);
    void put(char c) {
        if (size_ == BufferSize) flush();
        buffer_[size_++] = c;
    }
    // Writes out what is buffered; false once a write has failed.
    bool flush();
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

  private:
    void writeAll(const char* data, std::size_t size);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    int error_ = 0;
};

// Lines of a file descriptor, each without its "\n" and without one "\r" before it. The last
// line needs no "\n". A line longer than MaxLineLength comes back as its first MaxLineLength
// bytes with overlong() true; the rest of it is skipped.
class LineReader {
  public:
    static constexpr std::size_t MaxLineLength = BufferSize;

    // Before each wait for more input, whatever the output holds is written out, so that
    // results appear as soon as their lines have been read from a terminal or a slow pipe.
    LineReader(int fd, Output& output);

    // The next line, or nothing at the end of the input or after a read error. The view is
    // valid until the next call.
    std::optional<std::string_view> next();
    bool overlong() const { return overlong_; }
    int error() const { return error_; }

  private:
    bool fill();  // reads more after the kept bytes; false at the end of the input or on error
    std::optional<std::string_view> takeLine(std::size_t end, std::size_t skip);

    int fd_;
    Output& output_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool skipping_ = false;  // inside the rest of an overlong line
    bool overlong_ = false;
    int error_ = 0;
};

// Writes "pdate: ", what, ": ", input and a newline to standard error in one write, after the
// output has been written out, so that the two keep their order where they go to one place.
void reportInput(Output& output, std::string_view what, std::string_view input);

// The same without an input: "pdate: " and message.
void report(Output& output, std::string_view message);

// The same followed by more lines (each with its newline), in the same one write.
void report(Output& output, std::string_view message, std::string_view moreLines);

}  // namespace pdate
