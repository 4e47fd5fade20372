// The page asks the layer's field rule about every change of an edit field's text, from its
// input handlers, while the program waits for its next event. Nothing here waits, so the call
// runs beside the suspended program without unwinding it.

#include "platform/FieldRule.h"
#include "platform/ResourceTypes.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace merniks::web {

namespace {

// clang-format off
EM_JS(double, merniks_field_text_width, (const char16_t* text, int length), {
    return MerniksEditRules.textWidth(MerniksEditRules.read(text, length));
});
EM_JS(double, merniks_field_outer_width, (), { return MerniksEditRules.outerWidth(); });
// Writes the boundaries (at most length + 1 of them) into out; returns their count.
EM_JS(int, merniks_field_boundaries, (const char16_t* text, int length, std::uint32_t* out), {
    const found = MerniksEditRules.boundaries(MerniksEditRules.read(text, length));
    HEAPU32.set(found.slice(0, length + 1), out >> 2);
    return Math.min(found.length, length + 1);
});
// clang-format on

// The field being decided, measured by the page in its own computed font.
class PageFieldMetrics final : public FieldMetrics {
public:
    explicit PageFieldMetrics(std::uint32_t style) : Style(style) {}

    double TextWidth(std::u16string_view text) const override {
        return merniks_field_text_width(text.data(), static_cast<int>(text.size()));
    }
    double ClientWidth() const override {
        return merniks_field_outer_width() - 2 * FieldEdgeWidth(Style);
    }
    std::vector<std::size_t> Boundaries(std::u16string_view text) const override {
        std::vector<std::uint32_t> found(text.size() + 1);
        const int count =
            merniks_field_boundaries(text.data(), static_cast<int>(text.size()), found.data());
        return std::vector<std::size_t>(found.begin(), found.begin() + count);
    }

private:
    std::uint32_t Style;
};

} // namespace

} // namespace merniks::web

// Blocks the page hands the rule its texts in, and takes the decision back in.
extern "C" EMSCRIPTEN_KEEPALIVE void* merniks_web_field_alloc(std::size_t bytes) {
    return std::malloc(bytes);
}
extern "C" EMSCRIPTEN_KEEPALIVE void merniks_web_field_free(void* block) {
    std::free(block);
}

// The decision, in one block the page frees: refused, caret, cut and the text's length as 32-bit
// words, then the text in UTF-16.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t*
merniks_web_field_change(std::uint32_t style, int readOnly, int source, int fromKeypad,
                         const char16_t* text, int textLength, int selectionStart, int selectionEnd,
                         int from, int to, const char16_t* inserted, int insertedLength) {
    using namespace merniks;
    if (source < 0 || source > static_cast<int>(FieldSource::Program))
        return nullptr;
    const FieldState before{std::u16string(text, static_cast<std::size_t>(textLength)),
                            static_cast<std::size_t>(selectionStart),
                            static_cast<std::size_t>(selectionEnd)};
    const FieldChange change{static_cast<FieldSource>(source), static_cast<std::size_t>(from),
                             static_cast<std::size_t>(to),
                             std::u16string(inserted, static_cast<std::size_t>(insertedLength)),
                             fromKeypad != 0};
    const FieldResult result = DecideFieldChange(FieldFlagsOf(style, readOnly != 0), before, change,
                                                 web::PageFieldMetrics(style));
    const std::size_t words = 4 + (result.Text.size() + 1) / 2;
    auto* block = static_cast<std::uint32_t*>(std::malloc(words * sizeof(std::uint32_t)));
    if (block == nullptr)
        return nullptr;
    block[0] = result.Refused ? 1 : 0;
    block[1] = static_cast<std::uint32_t>(result.Caret);
    block[2] = result.Cut ? 1 : 0;
    block[3] = static_cast<std::uint32_t>(result.Text.size());
    std::memcpy(block + 4, result.Text.data(), result.Text.size() * sizeof(char16_t));
    return block;
}
