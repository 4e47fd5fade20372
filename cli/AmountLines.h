#pragma once

#include "core/NumberScanner.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace merniks {

// One line of input, read by the window's rule.
struct AmountLine {
    double Value;
    bool Whole;            // the whole line is the number
    std::string_view Head; // its first bytes, for a report
    bool HeadIsAll;        // Head holds the whole line
};

// How lines are taken: in blocks for speed, or each one as soon as it is there, for a terminal
// or a program that waits for each answer.
enum class LineReading { Blocks, EachLine };

namespace lines {

// The line's first bytes that a report may show when the line is not read in one piece.
inline constexpr std::size_t HeadBytes = 64;
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A line of any length fed in pieces. A carriage return just before the line feed ends the line
// with it, so files with CR LF line ends read whole; it is no part of any number either way.
class PieceLine {
public:
    void Feed(std::string_view piece) {
        if (piece.empty())
            return;
        if (CarriageReturn) {
            Take("\r");
            CarriageReturn = false;
        }
        if (piece.back() == '\r') {
            piece.remove_suffix(1);
            CarriageReturn = true;
        }
        Take(piece);
    }
    bool Open() const { return Fed || CarriageReturn; }
    AmountLine Line() const { return {Scanner.Value(), Scanner.ReadWhole(), Head, !Cut}; }
    void Reset() { *this = PieceLine(); }

private:
    void Take(std::string_view piece) {
        Fed = true;
        const std::size_t room = HeadBytes - Head.size();
        Head.append(piece.substr(0, room));
        Cut = Cut || piece.size() > room;
        Scanner.Feed(piece);
    }
    NumberScanner Scanner;
    std::string Head;
    bool Cut = false;
    bool Fed = false;
    bool CarriageReturn = false;
};

inline AmountLine WholeLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    NumberScanner scanner;
    scanner.Feed(line);
    return {scanner.Value(), scanner.ReadWhole(), line, true};
}

inline std::string_view WithoutByteOrderMark(std::string_view start) {
    if (start.starts_with(ByteOrderMark))
        start.remove_prefix(ByteOrderMark.size());
    return start;
}

// The reading error of in, if any, as an errno value.
inline int ReadError(std::FILE* in, int saved) {
    return std::ferror(in) ? (saved ? saved : EIO) : 0;
}

template <class OnLine> int ReadBlocks(std::FILE* in, OnLine& onLine) {
    std::array<char, 1 << 16> block;
    PieceLine open; // a line that began in an earlier block
    bool first = true;
    while (true) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), in);
        const int saved = errno;
        if (got == 0) {
            // A line cut short by an error is no amount.
            if (std::ferror(in))
                return ReadError(in, saved);
            break;
        }
        std::string_view rest(block.data(), got);
        // fread gives a short block only at the end, so a mark at the start is in the first.
        if (first)
            rest = WithoutByteOrderMark(rest);
        first = false;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos) {
                open.Feed(rest);
                break;
            }
            bool more;
            if (open.Open()) {
                open.Feed(rest.substr(0, end));
                more = onLine(open.Line());
                open.Reset();
            } else {
                // A whole line in the block: read it in place.
                more = onLine(WholeLine(rest.substr(0, end)));
            }
            if (!more)
                return 0;
            rest.remove_prefix(end + 1);
        }
        if (got < block.size() && std::ferror(in))
            return ReadError(in, saved);
    }
    if (open.Open())
        onLine(open.Line());
    return 0;
}

template <class OnLine> int ReadEachLine(std::FILE* in, OnLine& onLine) {
    // getc returns what a terminal or pipe has at once; fread would wait for a whole block.
    std::array<char, 4096> piece;
    std::size_t used = 0;
    PieceLine line;
    bool first = true;
    // The first piece is the whole first line or more bytes than the mark has.
    const auto feed = [&] {
        std::string_view text(piece.data(), used);
        if (first)
            text = WithoutByteOrderMark(text);
        first = false;
        line.Feed(text);
        used = 0;
    };
    for (int c; (c = std::getc(in)) != EOF;) {
        if (c != '\n') {
            piece[used++] = static_cast<char>(c);
            if (used == piece.size())
                feed();
            continue;
        }
        feed();
        const bool more = onLine(line.Line());
        line.Reset();
        if (!more)
            return 0;
    }
    if (std::ferror(in))
        return ReadError(in, errno);
    if (used > 0)
        feed();
    if (line.Open())
        onLine(line.Line());
    return 0;
}

} // namespace lines

// Calls onLine with each line of in (the last one may lack its line feed), after a UTF-8
// byte-order mark at its start. Lines of any length and any bytes, NUL and invalid UTF-8
// included. Stops when onLine returns false. Returns 0, or the errno of a failed read. A
// template, so that the call per line is inlined.
template <class OnLine> int ReadAmountLines(std::FILE* in, LineReading reading, OnLine&& onLine) {
    return reading == LineReading::Blocks ? lines::ReadBlocks(in, onLine)
                                          : lines::ReadEachLine(in, onLine);
}

} // namespace merniks
