// The page keeps each edit field's one level of undo in the layer, not in the browser's history:
// it reports every change the rule let in and asks here what an undo gives.

#include "platform/FieldRuleUndo.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

namespace {

std::u16string Text(const char16_t* text, int length) {
    return std::u16string(text, static_cast<std::size_t>(length));
}

} // namespace

// One field's undo, for as long as the page shows the field.
extern "C" EMSCRIPTEN_KEEPALIVE merniks::FieldUndo* merniks_web_field_undo_new() {
    return new (std::nothrow) merniks::FieldUndo();
}

// A change the rule let in: [from, to) of before became what after holds, the caret at caret.
extern "C" EMSCRIPTEN_KEEPALIVE void
merniks_web_field_undo_changed(merniks::FieldUndo* undo, int source, const char16_t* before,
                               int beforeLength, int from, int to, const char16_t* after,
                               int afterLength, int caret) {
    if (undo == nullptr || source < 0 || source > static_cast<int>(merniks::FieldSource::Program))
        return;
    undo->Changed(static_cast<merniks::FieldSource>(source), Text(before, beforeLength),
                  static_cast<std::size_t>(from), static_cast<std::size_t>(to),
                  {false, Text(after, afterLength), static_cast<std::size_t>(caret), false});
}

// What an undo (or a redo) gives the field that holds now: one block the page frees, the caret
// and the text's length as 32-bit words, then the text in UTF-16; none when there is nothing.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t*
merniks_web_field_undo_step(merniks::FieldUndo* undo, int redo, const char16_t* now, int nowLength,
                            int caret) {
    if (undo == nullptr)
        return nullptr;
    const std::u16string text = Text(now, nowLength);
    const std::optional<merniks::FieldState> given =
        redo != 0 ? undo->Redo(text, static_cast<std::size_t>(caret))
                  : undo->Undo(text, static_cast<std::size_t>(caret));
    if (!given)
        return nullptr;
    const std::size_t words = 2 + (given->Text.size() + 1) / 2;
    auto* block = static_cast<std::uint32_t*>(std::malloc(words * sizeof(std::uint32_t)));
    if (block == nullptr)
        return nullptr;
    block[0] = static_cast<std::uint32_t>(given->SelectionEnd);
    block[1] = static_cast<std::uint32_t>(given->Text.size());
    std::memcpy(block + 2, given->Text.data(), given->Text.size() * sizeof(char16_t));
    return block;
}
