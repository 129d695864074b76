#pragma once
// The sending commands' own texts, exactly as the program shows and sends them.
#include <string_view>

namespace tervalo {

// ---- The share channel ----

// The report is empty: nothing is stamped, saved or sent (also the backup mail channel's text).
inline constexpr std::string_view kShareEmptyReport =
    "Hesabat boş olduğu üçün göndərilməsi mümkün deyil !!";

// Restricted mode: the check found Forma 1-EM errors.
inline constexpr std::string_view kShareForma1EMErrors =
    "Hesabatda səhvlər aradan qaldırılmadığı üçün  göndərilməsi mümkün deyil !!";

// Restricted mode: the check found gross errors.
inline constexpr std::string_view kShareGrossErrors =
    "Hesabat formalarında kobud səhvlər hələ də aradan qaldırılmadığı üçün avtomatik göndərmə mümkün deyil. Açılan pəncərədə göstərilən səhvləri aradan qaldırın və bundan sonra göndərin.";

// The connection to the share's folder failed.
inline constexpr std::string_view kShareConnectionFailed =
    "Bu vasite ile gondermede alinmadi. Diger vasiteleri yoxlayin !";

// The copy to the share failed; also every send that may not send the file it checked.
inline constexpr std::string_view kSendFailed =
    "Gonderme alinmadi!!";

// The share channel's success (also the backup mail channel's).
inline constexpr std::string_view kShareSent =
    "Hesabat, Təşkilat və icraya nəzarət idarəsinə  müvəffəqiyyətlə göndərildi.  ";

// The error window's heading over the capital city's forwarded files.
inline constexpr std::string_view kForwardingHeading =
    " Orvest шящяр прокурорлуьу иля бирликдя эюндярилян район прокурлуглары ";

// ---- The mail channels ----

// Restricted mode: the check found Forma 1-EM errors.
inline constexpr std::string_view kMailForma1EMErrors =
    "1EM formasinda sehvler hele de aradan galdirilmadigi uchun avtomatik gonderme mumkun deyil. 1EM formasindaki sehvleri duzledin!!";

// Restricted mode: the check found gross errors.
inline constexpr std::string_view kMailGrossErrors =
    "Formalarda kobud sehvler hele de aradan galdirilmadigi uchun avtomatik gonderme mumkun deyil. Achilan pencerede gosterilen sehvleri aradan galdirin ve bundan sonra gonderin !!";

// The organisation channel from day 20 of the month on.
inline constexpr std::string_view kOrganisationMailDeadline =
    "Hesabtlar her ayin 3-ne geder gonderilmelidir. Bu tarixde hesabatin avtomatik gonderilmesi mumkun deyil.";

// The backup channel from day 15 of the month on.
inline constexpr std::string_view kBackupMailDeadline =
    "Hesabatlar Təlimatda göstərilən müddətə qədər göndərilməlidir!!.  Bu tarixdə hesabatın göndərilməsi mümkün deyil !!";

// The report is empty.
inline constexpr std::string_view kOrganisationMailEmptyReport =
    "Hesabat bosh oldugu uchun gonderile bilmez";

// The organisation channel's success.
inline constexpr std::string_view kOrganisationMailSent =
    "Hesabat Tashkilat ve icraya nezaret idaresine  muveffegiyetle gonderildi. Xahish edirik printerde chap olunmush hesabati imzaladarag Teshkilat-analitik idereye tecili gonderesiniz! ";

// The message's body text.
inline constexpr std::string_view kOrganisationMailBody =
    "Avtomatik gonderme.  Vahid shebekeden v.100";

// The message's body text.
inline constexpr std::string_view kBackupMailBody =
    "Ehtiyat kanalla avtomatik gonderme. v. 100";

}  // namespace tervalo
