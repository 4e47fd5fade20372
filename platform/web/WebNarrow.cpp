// The page asks the layer where its form's controls go when the page is too narrow for the
// template. It measures, in dialog units of the font that draws: the width of the client area,
// a finger's target height and each control's text on one line.

#include "platform/DialogUnits.h"
#include "platform/NarrowArrangement.h"
#include "platform/web/WebDialog.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// texts: two words (width, height) a control; narrow: arrange narrow whatever the width (the
// page found the template too wide at the units its texts need). The answer, in one block the page
// frees with merniks_web_field_free: 0 where the template fits, then the width and height its
// controls take with the template's margins; else 1, the width and height of the narrow client
// area, then x, y, width and height of each control.
extern "C" EMSCRIPTEN_KEEPALIVE std::int32_t*
merniks_web_narrow(const merniks::web::WebDialogPeer* peer, int width, int lineHeight,
                   const std::int32_t* texts, int count, int narrowAnyway) {
    using namespace merniks;
    if (peer == nullptr)
        return nullptr;
    const DialogTemplate& dialog = peer->TemplateOf();
    const bool narrow = narrowAnyway != 0 || NeedsNarrowArrangement(dialog, width);
    NarrowLayout layout;
    if (narrow) {
        NarrowRoom room{width, lineHeight};
        for (int i = 0; i < count; ++i)
            room.TextSizes.push_back({0, 0, texts[2 * i], texts[2 * i + 1]});
        layout = ArrangeNarrow(dialog, room);
    }
    const std::size_t words = 3 + (narrow ? 4 * layout.Controls.size() : 0);
    auto* block = static_cast<std::int32_t*>(std::malloc(words * sizeof(std::int32_t)));
    if (block == nullptr)
        return nullptr;
    block[0] = narrow ? 1 : 0;
    // One pixel to the unit: the template's own size in dialog units.
    const PixelSize own = ClientSizeFor(dialog, {4, 8});
    block[1] = narrow ? layout.Cx : own.Width;
    block[2] = narrow ? layout.Cy : own.Height;
    if (narrow) {
        for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
            const DialogRect& r = layout.Controls[i];
            std::int32_t* at = block + 3 + 4 * i;
            at[0] = r.X;
            at[1] = r.Y;
            at[2] = r.Cx;
            at[3] = r.Cy;
        }
    }
    return block;
}
