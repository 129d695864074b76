#pragma once
// The captions the labels of the two printed pages of Forma 1-EM carry in their forms,
// shown until the print command sets them, and the name of the forms' own font.
#include <string_view>

namespace tervalo {
inline constexpr std::string_view kFormsFont = "Rav-Ur-IzuR";

// Page 1 (QuickRep1 on the main window).
inline constexpr std::string_view kPage1QRLabel1Caption = "QRLabel1";
inline constexpr std::string_view kPage1QRLabel7Caption = "QRLabel7";
inline constexpr std::string_view kPage1QRLabel8Caption = "QRLabel8";
inline constexpr std::string_view kPage1QRLabel9Caption = "QRLabel9";
inline constexpr std::string_view kPage1QRLabel10Caption = "QRLabel10";
inline constexpr std::string_view kPage1QRLabel2Caption = "Qrl2";
inline constexpr std::string_view kPage1QRLabel6Caption = "il";

// Page 2 (TForm2): the unit label; the user, computer, address and MAC labels; the date labels.
inline constexpr std::string_view kPage2UnitCaption = "QRLabel1";
inline constexpr std::string_view kPage2MachineCaption = "QRLabel2";
inline constexpr std::string_view kPage2DateCaption = "QR";

}  // namespace tervalo
