/*
 * Lists the organisation's 107 reporting units once, in a compile-time array of name, file key and
 * selector wording, and names the indexes where each group of units starts. Callers reach a unit
 * by its index, so the order of the entries is part of the contract. The group constants below
 * point into that order, and an entry moved or inserted shifts every index after it, and with it
 * the unit that index means. The last entry is a scratch slot rather than a unit, so a loop over
 * real units stops before it.
 */
#pragma once
// The organisation's reporting units: the one table to replace for another
// organisation. Both programs build their unit lists from it by index (brannoc leaves
// out the capital-city office's own apparatus and adds units of its own), so a unit's
// name, file key and selector wording are written here only. The file keys name the
// data files on disk: a key once used must not change.
#include <array>
#include <string_view>

namespace wb {

// One row of the table. All three members view string literals, which last for the whole program,
// so a copied row or view never dangles.
struct OrganisationUnit {
  // Unlike every other entry, the comparison slot's name is plain ASCII. Its selector text is the
  // same string with a leading space.
  std::string_view name;          // as the forms' font writes it (stored as Windows-1251 text)
  // Keys are mostly lower case with underscores, but entry 0 is all upper case and entries 89 and
  // 93 use hyphens. No single naming rule produces them, so each key has to be copied exactly as
  // written.
  std::string_view key;           // ASCII file key, the same in both programs
  // A separate string from name and often shorter. Entries 83..102 all begin with one shared
  // prefix and 71..82 with another, so only the part after the prefix tells them apart in the
  // selector.
  std::string_view selectorText;  // the unit selector's own wording of the unit
};

namespace organisation {

// Must equal the number of initialisers below. std::array value-initialises any element left out,
// so a shorter list still compiles and yields rows of empty views, while a longer list fails to
// compile. The count 107 is the comparison slot's index 106 plus one.
inline constexpr int kUnitCount = 107;

// Indexes in OrganisationUnits.
inline constexpr int kCountryLevel = 0;
// Indexes 2 and 3 have no constants of their own. They lie between the central apparatus and the
// capital-city office, in the group the table's first heading names.
inline constexpr int kCentralApparatus = 1;
// The capital-city office (4) and its own apparatus (70) are separate rows with different keys, so
// their reports go to different data files.
inline constexpr int kCapitalCityOffice = 4;
// The district range has no end constant. It ends one before kCapitalApparatus, at 69, which gives
// 69 - 5 + 1 = 65 offices.
inline constexpr int kFirstDistrictOffice = 5;    // 5..69: the district and city offices
// Lies directly before the capital's districts, so the city's apparatus and its districts form one
// run of 13 entries, 70..82.
inline constexpr int kCapitalApparatus = 70;      // the capital-city office's own apparatus
inline constexpr int kFirstCapitalDistrict = 71;  // 71..82: the capital city's district offices
// Both bounds are inclusive, giving 82 - 71 + 1 = 12 district offices. The departments start right
// after, at 83.
inline constexpr int kLastCapitalDistrict = 82;
// Ends one before kFirstAgency, at 102, which gives 102 - 83 + 1 = 20 departments.
inline constexpr int kFirstDepartment = 83;  // 83..102: the departments of the central apparatus
// Ends one before kComparisonSlot, at 105, which gives three agencies.
inline constexpr int kFirstAgency = 103;     // 103..105: other state agencies
// The last index, kUnitCount - 1. Its row carries a key and texts just like a unit's, so a loop
// meant to cover only units has to stop at 105.
inline constexpr int kComparisonSlot = 106;  // not a unit: the scratch entry of comparisons

}  // namespace organisation

// Display names as the forms' font writes them: each Cyrillic letter stands for the
// national Latin letter that the font draws for its Windows-1251 byte.
inline constexpr std::array<OrganisationUnit, organisation::kUnitCount> OrganisationUnits = {{
    // The country level and the central offices.
    {"Кестрийа Республикасы цзря ъями", "KSRES", "Республика цзря"},  // 0
    {"Баш Прокурорлуьун мяркязи апараты", "bash_prokurorluq", "Баш Прокурорлуг (мяркязи апарат)"},  // 1
    {"Коррупсийайа гаршы мцбаризя баш идаряси", "korrupsiya_bash_idaresi", "Коррупсийайа гаршы мцбаризя БИ"},  // 2
    {"Щярби прокурорлуг", "herbi_prokurorluq", "Щярби прокурорлуг"},  // 3
    {"Орвест шящяр прокурорлуьу", "orvest_seher", "Орвест шящяр прокурорлуьу"},  // 4
    // The district and city offices.
    {"Арванлы район прокурорлуьу", "arvanli_rayon", "Арванлы району"},  // 5
    {"Ашвелин район прокурорлуьу", "ashvelin_rayon", "Ашвелин району"},  // 6
    {"Балгыран район прокурорлуьу", "balqiran_rayon", "Балгыран району"},  // 7
    {"Бехмарлы район прокурорлуьу", "bexmarli_rayon", "Бехмарлы району"},  // 8
    {"Бялгудар район прокурорлуьу", "belqudar_rayon", "Бялгудар району"},  // 9
    {"Борваз район прокурорлуьу", "borvaz_rayon", "Борваз району"},  // 10
    {"Ъаврухлу район прокурорлуьу", "cavruxlu_rayon", "Ъаврухлу району"},  // 11
    {"Чалторан район прокурорлуьу", "chaltoran_rayon", "Чалторан району"},  // 12
    {"Червилли район прокурорлуьу", "chervilli_rayon", "Червилли району"},  // 13
    {"Далмарыз район прокурорлуьу", "dalmariz_rayon", "Далмарыз району"},  // 14
    {"Дерванлы район прокурорлуьу", "dervanli_rayon", "Дерванлы району"},  // 15
    {"Долгашен район прокурорлуьу", "dolqashen_rayon", "Долгашен району"},  // 16
    {"Елвирян район прокурорлуьу", "elviren_rayon", "Елвирян району"},  // 17
    {"Яркяван район прокурорлуьу", "erkevan_rayon", "Яркяван району"},  // 18
    {"Фарзаглы район прокурорлуьу", "farzaqli_rayon", "Фарзаглы району"},  // 19
    {"Фялвинар район прокурорлуьу", "felvinar_rayon", "Фялвинар району"},  // 20
    {"Эяндиряк район прокурорлуьу", "gendirek_rayon", "Эяндиряк району"},  // 21
    {"Эоварлы район прокурорлуьу", "govarli_rayon", "Эоварлы району"},  // 22
    {"Щяшванлы район прокурорлуьу", "heshvanli_rayon", "Щяшванлы району"},  // 23
    {"Халвитар шящяр прокурорлуьу", "xalvitar_seher", "Халвитар шящяри"},  // 24
    {"Хормасын шящяр прокурорлуьу", "xormasin_seher", "Хормасын шящяри"},  // 25
    {"Ирвашлы район прокурорлуьу", "irvashli_rayon", "Ирвашлы району"},  // 26
    {"Исторган район прокурорлуьу", "istorqan_rayon", "Исторган району"},  // 27
    {"Жалварын район прокурорлуьу", "jalvarin_rayon", "Жалварын району"},  // 28
    {"Калтаван шящяр прокурорлуьу", "kaltavan_seher", "Калтаван шящяри"},  // 29
    {"Кервяшин район прокурорлуьу", "kerveshin_rayon", "Кервяшин району"},  // 30
    {"Кялвяшян район прокурорлуьу", "kelveshen_rayon", "Кялвяшян району"},  // 31
    {"Галмирчай район прокурорлуьу", "qalmirchay_rayon", "Галмирчай району"},  // 32
    {"Гарвелин район прокурорлуьу", "qarvelin_rayon", "Гарвелин району"},  // 33
    {"Гортуван район прокурорлуьу", "qortuvan_rayon", "Гортуван району"},  // 34
    {"Лавгаран район прокурорлуьу", "lavqaran_rayon", "Лавгаран району"},  // 35
    {"Лендорлу район прокурорлуьу", "lendorlu_rayon", "Лендорлу району"},  // 36
    {"Малвяшир шящяр прокурорлуьу", "malveshir_seher", "Малвяшир шящяри"},  // 37
    {"Мертиван район прокурорлуьу", "mertivan_rayon", "Мертиван району"},  // 38
    {"Мирголан район прокурорлуьу", "mirqolan_rayon", "Мирголан району"},  // 39
    {"Морватлы район прокурорлуьу", "morvatli_rayon", "Морватлы району"},  // 40
    {"Нарвалыг район прокурорлуьу", "narvaliq_rayon", "Нарвалыг району"},  // 41
    {"Невяръик район прокурорлуьу", "nevercik_rayon", "Невяръик району"},  // 42
    {"Олварын район прокурорлуьу", "olvarin_rayon", "Олварын району"},  // 43
    {"Оргашлы район прокурорлуьу", "orqashli_rayon", "Оргашлы району"},  // 44
    {"Юдвяран район прокурорлуьу", "odveran_rayon", "Юдвяран району"},  // 45
    {"Пелвинар район прокурорлуьу", "pelvinar_rayon", "Пелвинар району"},  // 46
    {"Порвазлы район прокурорлуьу", "porvazli_rayon", "Порвазлы району"},  // 47
    {"Равгалын район прокурорлуьу", "ravqalin_rayon", "Равгалын району"},  // 48
    {"Рцвалган район прокурорлуьу", "ruvalqan_rayon", "Рцвалган району"},  // 49
    {"Салвирлы район прокурорлуьу", "salvirli_rayon", "Салвирлы району"},  // 50
    {"Саврулан район прокурорлуьу", "savrulan_rayon", "Саврулан району"},  // 51
    {"Севирган шящяр прокурорлуьу", "sevirqan_seher", "Севирган шящяри"},  // 52
    {"Шалмиран район прокурорлуьу", "shalmiran_rayon", "Шалмиран району"},  // 53
    {"Шявдарын район прокурорлуьу", "shevdarin_rayon", "Шявдарын району"},  // 54
    {"Талвирян район прокурорлуьу", "talviren_rayon", "Талвирян району"},  // 55
    {"Тервяшли район прокурорлуьу", "terveshli_rayon", "Тервяшли району"},  // 56
    {"Тиварлы район прокурорлуьу", "tivarli_rayon", "Тиварлы району"},  // 57
    {"Торгаван шящяр прокурорлуьу", "torqavan_seher", "Торгаван шящяри"},  // 58
    {"Улварын район прокурорлуьу", "ulvarin_rayon", "Улварын району"},  // 59
    {"Црмявил район прокурорлуьу", "urmevil_rayon", "Црмявил району"},  // 60
    {"Вашгарын шящяр прокурорлуьу", "vashqarin_seher", "Вашгарын шящяри"},  // 61
    {"Велторлу район прокурорлуьу", "veltorlu_rayon", "Велторлу району"},  // 62
    {"Виргялан район прокурорлуьу", "virqelan_rayon", "Виргялан району"},  // 63
    {"Йалвяран район прокурорлуьу", "yalveran_rayon", "Йалвяран району"},  // 64
    {"Йаргомлу район прокурорлуьу", "yarqomlu_rayon", "Йаргомлу району"},  // 65
    {"Йевирчай район прокурорлуьу", "yevirchay_rayon", "Йевирчай району"},  // 66
    {"Залварын район прокурорлуьу", "zalvarin_rayon", "Залварын району"},  // 67
    {"Земгорлу район прокурорлуьу", "zemqorlu_rayon", "Земгорлу району"},  // 68
    {"Зирвялан район прокурорлуьу", "zirvelan_rayon", "Зирвялан району"},  // 69
    // The Orvest city office's own apparatus and the city's district offices.
    {"Орвест шящяр прокурорлуьунун апараты", "orvest_aparat", "Орвест шящяр прокурорлуьу (апарат)"},  // 70
    {"Орвест шящяри Алмярван район прокурорлуьу", "orvest_almervan", "Орвест - Алмярван району"},  // 71
    {"Орвест шящяри Бялвиря район прокурорлуьу", "orvest_belvire", "Орвест - Бялвиря району"},  // 72
    {"Орвест шящяри Чялвирин район прокурорлуьу", "orvest_chelvirin", "Орвест - Чялвирин району"},  // 73
    {"Орвест шящяри Дярйашян район прокурорлуьу", "orvest_deryashen", "Орвест - Дярйашян району"},  // 74
    {"Орвест шящяри Елмарлы район прокурорлуьу", "orvest_elmarli", "Орвест - Елмарлы району"},  // 75
    {"Орвест шящяри Фирванлы район прокурорлуьу", "orvest_firvanli", "Орвест - Фирванлы району"},  // 76
    {"Орвест шящяри Кярвястин район прокурорлуьу", "orvest_kervestin", "Орвест - Кярвястин району"},  // 77
    {"Орвест шящяри Лалвяран район прокурорлуьу", "orvest_lalveran", "Орвест - Лалвяран району"},  // 78
    {"Орвест шящяри Нярвазлы район прокурорлуьу", "orvest_nervazli", "Орвест - Нярвазлы району"},  // 79
    {"Орвест шящяри Сялвиэар район прокурорлуьу", "orvest_selvigar", "Орвест - Сялвиэар району"},  // 80
    {"Орвест шящяри Тавгарлы район прокурорлуьу", "orvest_tavqarli", "Орвест - Тавгарлы району"},  // 81
    {"Орвест шящяри Йенивест район прокурорлуьу", "orvest_yenivest", "Орвест - Йенивест району"},  // 82
    // The departments of the central apparatus.
    {"Истинтага нязарят идаряси", "istintaqa_nezaret", "Мяр.ап. - Истинтага нязарят"},  // 83
    {"Тящгигата нязарят шюбяси", "tehqiqata_nezaret", "Мяр.ап. - Тящгигата нязарят"},  // 84
    {"Мящкямялярдя дювлят иттищамынын мцдафияси идаряси", "dovlet_ittihami", "Мяр.ап. - Дювлят иттищамы"},  // 85
    {"Мцлки ишляр цзря мящкямя нязаряти шюбяси", "mulki_isler", "Мяр.ап. - Мцлки ишляр"},  // 86
    {"Ъязаларын иърасына нязарят шюбяси", "cezalarin_icrasi", "Мяр.ап. - Ъязаларын иърасы"},  // 87
    {"Йеткинлик йашына чатмайанларын ишляри шюбяси", "yetkinlik_yashi", "Мяр.ап. - Йеткинлик йашына чатмайанлар"},  // 88
    {"Ямялиййат-ахтарыш фяалиййятиня нязарят шюбяси", "emeliyyat-axtarish", "Мяр.ап. - Ямялиййат-ахтарыш фяалиййяти"},  // 89
    {"Аьыр ъинайятляр цзря истинтаг идаряси", "agir_cinayetler", "Мяр.ап. - Аьыр ъинайятляр"},  // 90
    {"Игтисади ъинайятляр цзря истинтаг шюбяси", "iqtisadi_cinayetler", "Мяр.ап. - Игтисади ъинайятляр"},  // 91
    {"Няглиййатда ганунлара нязарят шюбяси", "neqliyyat_nezaret", "Мяр.ап. - Няглиййат"},  // 92
    {"Тяшкилат-нязарят идаряси", "teshkilat-nezaret", "Мяр.ап. - Тяшкилат-нязарят"},  // 93
    {"Статистика вя информасийа шюбяси", "statistika_informasiya", "Мяр.ап. - Статистика вя информасийа"},  // 94
    {"Бейнялхалг ямякдашлыг шюбяси", "beynelxalq_emekdashliq", "Мяр.ап. - Бейнялхалг ямякдашлыг"},  // 95
    {"Вятяндашларын мцраъиятляри шюбяси", "muracietler", "Мяр.ап. - Мцраъиятляр"},  // 96
    {"Ганунвериъилик вя щцгуги тяминат шюбяси", "huquqi_teminat", "Мяр.ап. - Щцгуги тяминат"},  // 97
    {"Дахили тящлцкясизлик шюбяси", "daxili_tehlukesizlik", "Мяр.ап. - Дахили тящлцкясизлик"},  // 98
    {"Миграсийа ишляриня нязарят шюбяси", "miqrasiya_nezaret", "Мяр.ап. - Миграсийа"},  // 99
    {"Еколожи ъинайятляр цзря нязарят шюбяси", "ekoloji_cinayetler", "Мяр.ап. - Еколожи ъинайятляр"},  // 100
    {"Киберъинайятляр цзря истинтаг шюбяси", "kibercinayetler", "Мяр.ап. - Киберъинайятляр"},  // 101
    {"Наркотиклярля мцбаризя цзря нязарят шюбяси", "narkotiklerle_mubarize", "Мяр.ап. - Наркотиклярля мцбаризя"},  // 102
    // Other state agencies.
    {"Дювлят Эюмрцк Аэентлийи", "gomruk_agentliyi", "Эюмрцк Аэентлийи"},  // 103
    {"Дювлят Сярщяд Мцщафизяси Аэентлийи", "serhed_muhafizesi", "Сярщяд Мцщафизяси Аэентлийи"},  // 104
    {"Верэи Ъинайятляри Арашдырма Аэентлийи", "vergi_cinayetleri", "Верэи Ъинайятляри Аэентлийи"},  // 105
    // The comparison slot.
    {"Mugayise ()", "mugayise", " Mugayise ()"},  // 106
}};

}  // namespace wb
