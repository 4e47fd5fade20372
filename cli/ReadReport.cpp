/*
 * Reports amounts read only in part, each on a line with its place, its quoted text and what
 * became of it. PartlyRead counts each one but prints only the first MaxTold; Finish prints the
 * number left over from the same count, so it has to come last.
 */
#include "cli/ReadReport.h"

#include "cli/ConsoleText.h"

#include <charconv>
#include <cmath>

namespace merniks {

namespace {

constexpr std::size_t ShownBytes = 40;

std::string Shortest(double value) {
    if (std::isinf(value))
        return "infinity";
    // The shortest form that reads back as the same double takes at most 24 characters, so
    // to_chars cannot run out of room.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

bool ContinuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string QuotedText(std::string_view text, bool isAll) {
    if (text.size() > ShownBytes) {
        // Keeps a UTF-8 character whole: after one ASCII letter and then two-byte ones, byte 40 is
        // a second half, so the cut moves back to 39.
        std::size_t cut = ShownBytes;
        while (cut > 0 && ContinuesCharacter(text[cut]))
            --cut;
        text = text.substr(0, cut);
        isAll = false;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char hex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += hex[byte >> 4];
            quoted += hex[byte & 15];
        } else {
            quoted += c;
        }
    }
    quoted += isAll ? "\"" : "...\"";
    return quoted;
}

void ReadReport::PartlyRead(const AmountPlace& place, std::string_view head, bool headIsAll,
                            double value) {
    // Counts before the test, so 13 amounts give 10 messages and then "3 more" from Finish.
    if (++Seen > MaxTold)
        return;
    std::string line = "merniks-calc: ";
    if (place.CommandLine) {
        line += "amount " + std::to_string(place.Number) + ": ";
    } else {
        if (!place.File.empty())
            line += std::string(place.File) + ": ";
        line += "line " + std::to_string(place.Number) + ": ";
    }
    line += QuotedText(head, headIsAll);
    line += Strict ? " is not a number: no row\n" : " read as " + Shortest(value) + "\n";
    WriteText(Err, line);
}

void ReadReport::Finish() {
    if (Seen <= MaxTold)
        return;
    const std::string line = "merniks-calc: " + std::to_string(Seen - MaxTold) + " more " +
                             (Strict ? "amounts that are not numbers\n" : "amounts read in part\n");
    WriteText(Err, line);
}

} // namespace merniks
