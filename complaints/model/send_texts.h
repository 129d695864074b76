#pragma once
// The sending commands' own texts, exactly as the program shows and sends them.
#include <string_view>

namespace brannoc {

// The report is empty (every channel).
inline constexpr std::string_view kEmptyReport =
    "Hesabat bosh oldugu uchun gonderile bilmez";

// Restricted mode: the check found errors (every channel).
inline constexpr std::string_view kGrossErrors =
    "Formalarda kobud sehvler hele de aradan galdirilmadigi uchun avtomatik gonderme mumkun deyil. Achilan pencerede gosterilen sehvleri aradan galdirin ve bundan sonra gonderin !!";

// The connection to the share's folder failed; the program goes on.
inline constexpr std::string_view kShareConnectionFailed =
    "Bu vasite ile gondermede alinmadi. Diger vasiteleri yoxlayin !";

// The copy to the share failed; also every send that may not send the file it checked.
inline constexpr std::string_view kSendFailed =
    "Gonderme alinmadi!!";

// The share channel's success.
inline constexpr std::string_view kShareSent =
    "Hesabat Tashkilat-analitik idareya muveffegiyetle gonderildi.  ";

// A mail channel on or after its deadline day.
inline constexpr std::string_view kMailDeadline =
    "Hesabtlar her ayin 13-ne geder gonderilmedir. Bu tarixde hesabatin avtomatik gonderilmesi mumkun deyil.";

// The success of both mail channels.
inline constexpr std::string_view kMailSent =
    "Hesabat Tashkilat-analitik idareya muveffegiyetle gonderildi. Xahish edirik printerde chap olunmush hesabati imzaladarag Teshkilat-analitik idereye tecili gonderesiniz! ";

// The organisation channel's message body.
inline constexpr std::string_view kOrganisationMailBody =
    "Avtomatik gonderme.  Brannoc Vahid shebekeden v. 30";

// The backup channel's message body.
inline constexpr std::string_view kBackupMailBody =
    "Ehtiyat kanalla avtomatik gonderme. Brannoc  v. 30";

}  // namespace brannoc
