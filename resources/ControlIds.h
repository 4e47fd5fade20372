#pragma once

// The identifiers shared by the templates, the menu and the response tables.

#include <string_view>

namespace merniks {

// Commands.
inline constexpr int CommandCalculate = 1; // also what Enter issues in the form
inline constexpr int CommandCancel = 2;    // what Escape issues
inline constexpr int CommandChangeRates = 131;
inline constexpr int CommandAbout = 201;
inline constexpr int CommandExit = 202;

// Resources.
inline constexpr std::string_view MainWindowTemplate = "MainWindow";
inline constexpr int AboutTemplate = 1;
inline constexpr int MainMenu = 200;
inline constexpr std::string_view MainIcon = "ICON_1";

// Controls of "MainWindow".
inline constexpr int IdCalculateButton = CommandCalculate;
inline constexpr int IdBanner = 101;
inline constexpr int IdDirectRadio = 102;
inline constexpr int IdReverseRadio = 103;
inline constexpr int IdMixedRadio = 104;
inline constexpr int IdAmountEdit = 106;
inline constexpr int IdDirectGroup = 107;
inline constexpr int IdReverseGroup = 108;
inline constexpr int IdDirectVatLabel = 110;
inline constexpr int IdDirectSalesTaxLabel = 111;
inline constexpr int IdReverseVatLabel = 114;
inline constexpr int IdReverseSalesTaxLabel = 115;
inline constexpr int IdDirectSum = 117;
inline constexpr int IdDirectVat = 118;
inline constexpr int IdDirectSalesTax = 119;
inline constexpr int IdDirectTotal = 120;
inline constexpr int IdReverseTotal = 121;
inline constexpr int IdReverseVat = 122;
inline constexpr int IdReverseSalesTax = 123;
inline constexpr int IdReverseSum = 124;
inline constexpr int IdVatCheck = 126;
inline constexpr int IdSalesTaxCheck = 127;
inline constexpr int IdVatRateEdit = 129;
inline constexpr int IdSalesTaxRateEdit = 130;
inline constexpr int IdChangeRatesButton = CommandChangeRates;

// Controls of the About box.
inline constexpr int IdAboutOk = 1; // the dialog's OK command closes the box
inline constexpr int IdAboutText = 101;

} // namespace merniks
