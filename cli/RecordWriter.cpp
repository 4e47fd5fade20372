/*
 * Builds records as text, CSV or JSON in one buffer and passes it to the stream in large pieces.
 * Begin runs once, ahead of the first record or at an End without one; Write then adds records,
 * and End or Abandon finishes the output. Field and Put fill the buffer with no bounds check and
 * rely on Write to empty it in time. After a failed write, records are still accepted but nothing
 * more is sent.
 */
#include "cli/RecordWriter.h"

#include "cli/ConsoleText.h"
#include "core/NumberText.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace merniks {

namespace {

// Both columns in the window's order: the direct one from the price, the reverse one from the
// total. Each variant's fields are a run of these.
constexpr std::array<std::string_view, 8> AllNames = {
    "direct_net",    "direct_vat",  "direct_sales_tax",  "direct_gross",
    "reverse_gross", "reverse_vat", "reverse_sales_tax", "reverse_net"};

// The text format lines values up after the longest name.
constexpr std::size_t TextNameWidth = 19;

constexpr std::size_t FlushAt = 1 << 16;
// A record's longest text: eight values with their names and marks.
constexpr std::size_t LongestRecord = 8 * (MaxMoneyText + TextNameWidth + 8) + 8;

} // namespace

// The reverse names are the last four, and a view of them counts from 0 again, as the index in
// Write does.
std::span<const std::string_view> RecordWriter::FieldNames(Variant columns) {
    const std::span<const std::string_view> all(AllNames);
    switch (columns) {
    case Variant::Direct:
        return all.first(4);
    case Variant::Reverse:
        return all.last(4);
    case Variant::Mixed:
        break;
    }
    return all;
}

RecordWriter::RecordWriter(OutputFormat format, Variant columns, std::FILE* out)
    : Format(format), Names(FieldNames(columns)), Direct(columns != Variant::Reverse),
      Reverse(columns != Variant::Direct), Out(out) {
    // Write passes the buffer on at FlushAt, so a record starts below that mark and has
    // LongestRecord bytes of room beyond it.
    Buffer.resize(FlushAt + LongestRecord);
}

void RecordWriter::Begin() {
    Begun = true;
    if (Format == OutputFormat::Csv) {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            Put(i ? "," : "");
            Put(Names[i]);
        }
        Put("\n");
    } else if (Format == OutputFormat::Json) {
        Put("[\n");
    }
}

void RecordWriter::Put(std::string_view text) {
    std::memcpy(Buffer.data() + Used, text.data(), text.size());
    Used += text.size();
}

void RecordWriter::Field(std::size_t index, double value) {
    switch (Format) {
    case OutputFormat::Text:
        Put(Names[index]);
        // reverse_sales_tax has 17 characters and gets 2 spaces, direct_net has 10 and gets 9. A
        // name longer than TextNameWidth would wrap the unsigned difference.
        std::memset(Buffer.data() + Used, ' ', TextNameWidth - Names[index].size());
        Used += TextNameWidth - Names[index].size();
        Used = static_cast<std::size_t>(WriteMoney(Buffer.data() + Used, value) - Buffer.data());
        Put("\n");
        return;
    case OutputFormat::Csv:
        // Money texts hold no comma, quote or line break.
        if (index)
            Put(",");
        Used = static_cast<std::size_t>(WriteMoney(Buffer.data() + Used, value) - Buffer.data());
        return;
    case OutputFormat::Json:
        // Strings, since "inf" and "переполнение" are no JSON numbers; nothing in them needs
        // an escape.
        Put(index ? ", \"" : "\"");
        Put(Names[index]);
        Put("\": \"");
        Used = static_cast<std::size_t>(WriteMoney(Buffer.data() + Used, value) - Buffer.data());
        Put("\"");
        return;
    }
}

bool RecordWriter::Write(const TaxBreakdown& direct, const TaxBreakdown& reverse) {
    if (!Begun)
        Begin();
    if (Format == OutputFormat::Text && Records > 0)
        Put("\n");
    if (Format == OutputFormat::Json)
        Put(Records > 0 ? ",\n{" : "{");
    // The values below must keep the order of AllNames. With mixed columns reverse.Gross has index
    // 4, with reverse alone 0.
    std::size_t index = 0;
    if (Direct)
        for (const double value : {direct.Net, direct.Vat, direct.SalesTax, direct.Gross})
            Field(index++, value);
    if (Reverse)
        for (const double value : {reverse.Gross, reverse.Vat, reverse.SalesTax, reverse.Net})
            Field(index++, value);
    if (Format == OutputFormat::Csv)
        Put("\n");
    if (Format == OutputFormat::Json)
        Put("}");
    ++Records;
    if (Used >= FlushAt)
        Pass();
    return Good();
}

bool RecordWriter::End() {
    if (!Begun)
        Begin();
    // Begin ends the "[" line itself, but a record leaves its line open, so only then is a line
    // break needed before the bracket.
    if (Format == OutputFormat::Json)
        Put(Records > 0 ? "\n]\n" : "]\n");
    return Flush();
}

bool RecordWriter::Abandon() {
    if (Format == OutputFormat::Json && Records > 0)
        Put("\n");
    return Flush();
}

bool RecordWriter::Flush() {
    Pass();
    if (Ok && std::fflush(Out) != 0)
        Failed(errno);
    return Good();
}

void RecordWriter::Pass() {
    if (Ok && Used > 0 && !WriteText(Out, std::string_view(Buffer.data(), Used)))
        Failed(errno);
    // Emptied even after a failure, or further records would run past the buffer's end.
    Used = 0;
}

void RecordWriter::Failed(int error) {
    Ok = false;
    // Reason() is thus nonzero after a failure even when errno was not set.
    Error = error ? error : EIO;
}

} // namespace merniks
