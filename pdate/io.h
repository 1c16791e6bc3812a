// SPDX-License-Identifier: MIT
// Buffered output to a file descriptor and buffered lines from one: one large buffer each,
// allocated once, so that a batch of any length runs in bounded memory with no allocation per
// line.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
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
    // Whether any byte was ever to be written.
    bool wroteAny() const { return wroteAny_; }
    // Where the buffered text ends now, and the text buffered since such a mark, replaced: for
    // text rewritten after it was written (nothing is done when the buffer has been written
    // out since the mark).
    struct Mark {
        std::size_t size, flushes;
    };
    Mark mark() const { return {size_, flushes_}; }
    void rewriteSince(Mark mark, std::string (*rewrite)(std::string_view));

  private:
    void writeAll(const char* data, std::size_t size);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    int error_ = 0;
    bool wroteAny_ = false;
    std::size_t flushes_ = 0;  // how often the buffer has been written out
};

// Lines of a file descriptor, each without its "\n" and without one "\r" before it. The last
// line needs no "\n", and a byte-order mark at the very start of the input is dropped. A line
// longer than MaxLineLength bytes (without its line end) comes back as its first bytes (at
// most 64, cut between characters) with overlong() true, and the rest of it is skipped; a line
// of nothing but blanks (spaces and tabs) comes back empty at any length.
class LineReader {
  public:
    static constexpr std::size_t MaxLineLength = BufferSize - 1;  // 65535

    // Before each wait for more input, whatever the output holds is written out, so that
    // results appear as soon as their lines have been read from a terminal or a slow pipe.
    LineReader(int fd, Output& output);

    // The next line, or nothing at the end of the input or after a read error. The view is
    // valid until the next call.
    std::optional<std::string_view> next();
    bool overlong() const { return overlong_; }
    int error() const { return error_; }

  private:
    static constexpr std::size_t Capacity = MaxLineLength + 2;  // the longest line, CR and LF
    static constexpr std::string_view Bom = "\xEF\xBB\xBF";

    bool fill();  // reads more after the kept bytes; false at the end of the input or on error
    // The answer for a line too long, whose first bytes are start, skipping the rest of it
    // unless it is complete.
    std::optional<std::string_view> overlongLine(std::string_view start, bool complete);

    int fd_;
    Output& output_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool atStart_ = true;
    bool overlong_ = false;
    int error_ = 0;
    std::array<char, 64> prefix_{};  // the start of the last overlong line
};

// Writes "pdate: ", what, ": ", the input quoted (see quoted()), the suffix and a newline to
// standard error in one write, after the output has been written out, so that the two keep
// their order where they go to one place.
void reportInput(Output& output, std::string_view what, std::string_view input,
                 std::string_view suffix = {});

// The same without an input: "pdate: " and message.
void report(Output& output, std::string_view message);

// The same followed by more lines (each with its newline), in the same one write.
void report(Output& output, std::string_view message, std::string_view moreLines);

}  // namespace pdate
