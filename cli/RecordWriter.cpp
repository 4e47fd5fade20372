#include "cli/RecordWriter.h"

#include "core/NumberText.h"

#include <array>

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

} // namespace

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
    Buffer.reserve(FlushAt + 4096);
}

void RecordWriter::Begin() {
    if (Format == OutputFormat::Csv) {
        for (std::size_t i = 0; i < Names.size(); ++i)
            Buffer.append(i ? "," : "").append(Names[i]);
        Buffer.push_back('\n');
    } else if (Format == OutputFormat::Json) {
        Buffer.append("[\n");
    }
}

void RecordWriter::Field(std::size_t index, double value) {
    const std::string text = FormatMoney(value);
    switch (Format) {
    case OutputFormat::Text:
        Buffer.append(Names[index]);
        Buffer.append(TextNameWidth - Names[index].size(), ' ');
        Buffer.append(text).push_back('\n');
        return;
    case OutputFormat::Csv:
        // Money texts hold no comma, quote or line break.
        Buffer.append(index ? "," : "").append(text);
        return;
    case OutputFormat::Json:
        // Strings, since "inf" and "переполнение" are no JSON numbers; nothing in them needs
        // an escape.
        Buffer.append(index ? ", \"" : "\"").append(Names[index]).append("\": \"");
        Buffer.append(text).push_back('"');
        return;
    }
}

void RecordWriter::Write(const TaxBreakdown& direct, const TaxBreakdown& reverse) {
    if (Format == OutputFormat::Text && Records > 0)
        Buffer.push_back('\n');
    if (Format == OutputFormat::Json)
        Buffer.append(Records > 0 ? ",\n{" : "{");
    std::size_t index = 0;
    if (Direct)
        for (const double value : {direct.Net, direct.Vat, direct.SalesTax, direct.Gross})
            Field(index++, value);
    if (Reverse)
        for (const double value : {reverse.Gross, reverse.Vat, reverse.SalesTax, reverse.Net})
            Field(index++, value);
    if (Format == OutputFormat::Csv)
        Buffer.push_back('\n');
    if (Format == OutputFormat::Json)
        Buffer.push_back('}');
    ++Records;
    if (Buffer.size() >= FlushAt)
        Flush();
}

void RecordWriter::End() {
    if (Format == OutputFormat::Json)
        Buffer.append(Records > 0 ? "\n]\n" : "]\n");
    Flush();
    if (std::fflush(Out) != 0)
        Ok = false;
}

void RecordWriter::Flush() {
    if (!Buffer.empty() && std::fwrite(Buffer.data(), 1, Buffer.size(), Out) != Buffer.size())
        Ok = false;
    Buffer.clear();
}

} // namespace merniks
