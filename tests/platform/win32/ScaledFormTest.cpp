// The form scales with the DPI as a whole: its dialog units follow the template's face at the
// size it means, and the digits of the three fields are as tall as the results' digits beside
// them. scripts/test-win32 runs this at 96 to 240 DPI, under a Western and the Russian code
// page, with the raster «MS Sans Serif» installed and without.

#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "resources/ControlIds.h"
#include "resources/Templates.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace merniks {
namespace {

using namespace testing;

// The cell height a dialog unit means at `dpi`: the template's face's cell for the size its
// points ask there. On a screen of more than 96 DPI the system may have that face in other sizes
// only, so the cell is scaled from the em of the size it gives.
double MeantCellHeight(int dpi) {
    LOGFONTW design{};
    design.lfHeight = -MulDiv(DialogFontPoints, 96, 72);
    design.lfWeight = FW_NORMAL;
    win32::ToWide(DialogFontName).copy(design.lfFaceName, LF_FACESIZE - 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectW(&design);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    const int em = metrics.tmHeight - metrics.tmInternalLeading;
    return em > 0 ? metrics.tmHeight * MulDiv(DialogFontPoints, dpi, 72) / double(em) : 0;
}

// How many pixel rows the ink of the digits takes in the control's font.
int DigitInkHeight(HWND control) {
    constexpr int Width = 400;
    constexpr int Height = 120;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ previousFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT all{0, 0, Width, Height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 4, L"0123456789", 10);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if ((pixels[y * Width + x] & 0xFF) < 0x80) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return top < 0 ? 0 : bottom - top + 1;
}

TEST(ScaledForm, DialogUnitsAndDigitsGrowWithTheDpi) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot&) {
        const ProgramWindows windows = FindProgramWindows(programThread);
        ASSERT_NE(windows.Form, nullptr);
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);

        RECT cell{0, 0, 4, 8};
        MapDialogRect(windows.Form, &cell);
        const double meant = MeantCellHeight(dpi);
        EXPECT_NEAR(cell.bottom, meant, meant * 0.1) << "a dialog unit's cell at " << dpi << " DPI";

        const int results = DigitInkHeight(GetDlgItem(windows.Form, IdDirectSum));
        EXPECT_GT(results, 0);
        for (int field : {IdAmountEdit, IdVatRateEdit, IdSalesTaxRateEdit}) {
            SCOPED_TRACE("field " + std::to_string(field));
            EXPECT_NEAR(DigitInkHeight(GetDlgItem(windows.Form, field)), results, 1)
                << "as tall as the results' digits at " << dpi << " DPI";
        }
    });
}

} // namespace
} // namespace merniks
