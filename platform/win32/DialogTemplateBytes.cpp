/*
 * Finds the face name inside an extended dialog template resource and rebuilds the template with
 * another face and, for a child window, other styles. The walk follows the variable fields in
 * stored order, each offset starting where the last field ended. An offset of size + 1 means the
 * data ran out; it carries through the later steps, so one test after the face catches it. The
 * controls behind the face are copied unread.
 */
#include "platform/win32/DialogTemplateBytes.h"

#include "platform/win32/ResourceName.h"

#include <cstring>

namespace merniks::win32 {

namespace {

// The start of an extended dialog template: version 1, signature 0xFFFF.
struct DialogTemplateExHeader {
    WORD Version;
    WORD Signature;
    DWORD HelpId;
    DWORD ExStyle;
    DWORD Style;
    WORD Items;
    short X, Y, Cx, Cy;
};
// The fields take 2 + 2 + 4 + 4 + 4 + 2 + 8 = 26 bytes, and the menu field follows at once.
constexpr std::size_t HeaderSize = 26; // without the struct's padding

// The offset past a menu or class field: none, an ordinal, or a string.
std::size_t PastNameOrOrdinal(const BYTE* bytes, std::size_t at, std::size_t size) {
    if (at + 2 > size)
        return size + 1;
    WORD first;
    std::memcpy(&first, bytes + at, 2);
    if (first == 0)
        return at + 2;
    if (first == 0xFFFF)
        return at + 4;
    return at; // a string: the caller walks it
}

std::size_t PastString(const BYTE* bytes, std::size_t at, std::size_t size) {
    for (; at + 2 <= size; at += 2) {
        WORD unit;
        std::memcpy(&unit, bytes + at, 2);
        if (unit == 0)
            return at + 2;
    }
    return size + 1;
}

std::size_t PastField(const BYTE* bytes, std::size_t at, std::size_t size) {
    const std::size_t past = PastNameOrOrdinal(bytes, at, size);
    return past == at ? PastString(bytes, at, size) : past;
}

} // namespace

std::vector<DWORD> DialogTemplateBytes(HINSTANCE instance, const DialogTemplate& dialog,
                                       const std::wstring& face, bool asChild) {
    const ResourceName name(dialog.Id);
    HRSRC found = FindResourceW(instance, name.Get(), MAKEINTRESOURCEW(5)); // RT_DIALOG
    if (found == nullptr)
        return {};
    const std::size_t size = SizeofResource(instance, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
    if (bytes == nullptr || size < HeaderSize)
        return {};
    DialogTemplateExHeader header;
    std::memcpy(&header, bytes, HeaderSize);
    if (header.Version != 1 || header.Signature != 0xFFFF || (header.Style & DS_SETFONT) == 0)
        return {};
    if (asChild) {
        // The clearing comes first: WS_CAPTION contains the WS_BORDER bit, which is then set
        // again.
        header.Style = (header.Style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME)) |
                       WS_CHILD | WS_VISIBLE | WS_BORDER;
        header.ExStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_STATICEDGE);
    }
    // Menu, class, caption, then the font: size, weight, italic, charset, face.
    std::size_t at = PastField(bytes, HeaderSize, size);
    at = PastField(bytes, at, size);
    at = PastString(bytes, at, size);
    // Size and weight take two bytes each, italic and charset one each.
    const std::size_t faceAt = at + 6;
    const std::size_t pastFace = PastString(bytes, faceAt, size);
    if (pastFace > size)
        return {};
    // Controls start on a four-byte boundary: a face ending at 62 puts the first one at 64.
    const std::size_t items = (pastFace + 3) & ~std::size_t{3};

    std::vector<BYTE> copy(bytes, bytes + faceAt);
    std::memcpy(copy.data(), &header, HeaderSize);
    const auto* faceBytes = reinterpret_cast<const BYTE*>(face.c_str());
    copy.insert(copy.end(), faceBytes, faceBytes + (face.size() + 1) * sizeof(wchar_t));
    // The new face may differ in length, so the padding is made anew; the controls then keep their
    // alignment.
    copy.resize((copy.size() + 3) & ~std::size_t{3}, 0);
    if (items < size)
        copy.insert(copy.end(), bytes + items, bytes + size);

    // DWORD elements give the memory the alignment a template needs.
    std::vector<DWORD> aligned((copy.size() + sizeof(DWORD) - 1) / sizeof(DWORD));
    std::memcpy(aligned.data(), copy.data(), copy.size());
    return aligned;
}

} // namespace merniks::win32
