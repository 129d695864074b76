// Forma P, sections III to V: thirteen tables shown under the form item P1; the three
// tables of section III table 7 sit in a submenu of their own under it.
#include "statistics/tables/forma_p_sections3to5.h"

#include "statistics/tables/all_tables.h"

namespace tervalo {
namespace {

// The menu item name shared by tables 28, 35 and 36. RunTableView marks a non-empty submenuItem as
// default in place of formItem. Opening any of the three therefore marks this submenu rather than
// P1, and then the table's own menuItem.
constexpr std::string_view kSection3Table7Submenu =
    "N10cucdvlXaricidvltlrinmhkmlrininhkmlrininvyadigryekunqrarlarnntannmaszricraatdaprokurorunitirak1";

// Table 39
constexpr MergeRange kTable39Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
};
// A single text over the 1-column, 2-row merge at column 1. With column 0 that fills columnCount
// 2, and row 2 under it keeps the column number.
constexpr HeaderText kTable39Headers[] = {
    {1, 0, " ЪЯМИ"},
};
// Fifteen titles fill rows 3 to 17, giving rowCount 18. With only one data column, column 0 takes
// most of the width: 650 + 100 = 750, within the 755 width.
constexpr std::string_view kTable39RowTitles[] = {
    "1. Инзибати хята щаггында иш цзря иъраатын башланмасы щаггында гярар гябул едилиб",
    "2. O ъцмлядян-\tИХМ-нин 54.2-ъи маддясиндя нязярдя тутулмуш инзибати хяталар цзря",
    "3. O ъцмлядян-\tдиэяр маддялярля",
    "4. O ъцмлядян-\tйеткинлик йашына чатмайанлар барясиндя",
    "5. ИХМ-нин 102-ъи маддясиня ясасян инзибати хята щаггында иш цзря иъраатын башланмасы вя инзибати арашдырма апарылмасы щаггында гярар гябул едилиб",
    "6. Инзибати хята щаггында ишинин башланмасынын рядд едилмяси щаггында гярардад гябул едилиб",
    "7. Инзибати хята щаггында иш цзря иъраатын дайандырылмасы щаггында гярар гябул едилиб",
    "8. Инзибати хята щаггында иш цзря иъраата хитам верилмяси щаггында гярар гябул едилиб",
    "9. Башланмыш инзибати иъраат бахылмасы цчцн аидиййяти цзря эюндярилиб",
    "10. O ъцмлядян-\tМящкямяляря",
    "11. O ъцмлядян-\tСялащиййятли гурума (вязифяли шяхся)",
    "12. O ъцмлядян-\tйеткинлик йашына чатмайанларын ишляри вя щцгугларынын мцдафияси цзря комиссийайа",
    "13. Инзибати хята щаггында иш цзря иъраатын дайандырылмасы щаггында гярар юйрянилиб",
    "14. Инзибати хята щаггында иш цзря иъраатын дайандырылмасы щаггында гярар ляьв едилиб",
    "15. Инзибати хятаны доьуран сябяб вя шяраити арадан галдырылмасы цчцн тягдимат верилиб",
};

// Table 40
constexpr MergeRange kTable40Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
};
// The same one-column shape as table 39: one text over the 1-column, 2-row merge at column 1.
constexpr HeaderText kTable40Headers[] = {
    {1, 0, " ЪЯМИ"},
};
// Nine titles fill rows 3 to 11 for rowCount 12. Column 0 is 680 wide, 30 more than table 39's,
// and the width of 785 rises by the same 30.
constexpr std::string_view kTable40RowTitles[] = {
    "1. Прокурор инзибати хяталар щаггында ишлярин бахылмасында иштирак едиб",
    "2. Инзибати хята щаггында иш цзря гярардан йухары сялащиййятли органа вя йа мящкямяйя протест верилиб",
    "3. Протестя бахылыб",
    "4. Онлардан-\tтямин едилиб",
    "5. Онлардан-\tрядд едилиб",
    "6. Инзибати хята щаггында иш цзря гярардан апеллйасийа инстансийасы мящкямясиня протест верилиб",
    "7. Протестя бахылыб",
    "8. Онлардан-\tтямин едилиб",
    "9. Онлардан-\tрядд едилиб",
};

// Table 34
constexpr MergeRange kTable34Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 1, 2},
    {3, 0, 1, 2},
};
// Three texts, each over a 1-column, 2-row merge at columns 1, 2 and 3, make 4 columns with column
// 0. At 210 each, 3 × 210 + 450 = 1080, inside the 1085 width.
constexpr HeaderText kTable34Headers[] = {
    {1, 0, "Бахылмыш мцраъиятлярин сайы"},
    {2, 0, "Мцраъият тямин едилиб"},
    {3, 0, "Мцраъият рядд едилиб"},
};
// Four titles fill rows 3 to 6 for rowCount 7. Unlike table 21's rows, they carry no place tokens,
// so ExpandPlaceNames leaves them as they are.
constexpr std::string_view kTable34RowTitles[] = {
    "1. Биринъи инстансийа мящкямя иъласында (ъями)",
    "2.  О ъцмлядян - Район(шящяр) мящкямяляриндя",
    "3.  О ъцмлядян  - Щярби мящкямялярдя",
    "4.  О ъцмлядян - Аьыр ъинайятляр мящкямяляриндя ",
};

// Table 41
constexpr MergeRange kTable41Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 2},
    {3, 0, 2, 2},
    {5, 0, 2, 2},
    {7, 0, 2, 2},
};
// Identical to table 25's headers and merges, so both tables show the same four groups of two
// columns, 9 columns in all.
constexpr HeaderText kTable41Headers[] = {
    {1, 0, "Цмуми сайы"},
    {3, 0, "Aпеллйасийа протести"},
    {5, 0, "Кассасийа протести"},
    {7, 0, "Ялавя кассасийа гайдасында  протест"},
};
// Nine titles for rowCount 12. The first six are table 25's titles in the same order, and the last
// three fill rows 9 to 11.
constexpr std::string_view kTable41RowTitles[] = {
    "1. Протест верилиб",
    "2. О ъцмлядян Баш Прокурор вя онун мцавинляри тяряфиндян",
    "3. Протестлярин гябулундан имтина едилиб",
    "4. Эери эютцрцлцб",
    "5. Дяйишдирилиб",
    "6. Ялавя едилиб",
    "7. Протестя бахылыб",
    "8. Протест тямин едилиб",
    "9. Протест рядд едилиб",
};

// Table 43
constexpr MergeRange kTable43Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 1, 2},
    {3, 0, 1, 2},
    {4, 0, 1, 2},
    {5, 0, 1, 2},
    {6, 0, 1, 2},
    {7, 0, 1, 2},
};
// Seven texts, one per data column 1 to 7, each over a 1-column, 2-row merge. The eight columns
// give 7 × 135 + 350 = 1295, within the 1300 width.
constexpr HeaderText kTable43Headers[] = {
    {1, 0, "Прокурор иддиа (яризя) вериб"},
    {2, 0, "Мябляьи"},
    {3, 0, "Иддиалар (яризяляр) мящкямядя бахылыб"},
    {4, 0, "Мябляьи"},
    {5, 0, "Мящкямянин тямин етдийи иддиаларын (яризялярин) сайы"},
    {6, 0, "Тямин едилян иддиаларын мябляьи"},
    {7, 0, "Хитам едилян ишляр цзря ъавабдещин кюнцллц юдядийи мябляь  (прокурорун иддиасы цзря)"},
};
// Two titles fill rows 3 and 4 for rowCount 5. Each starts with two spaces, and the grid receives
// them as written.
constexpr std::string_view kTable43RowTitles[] = {
    "  Коммерсийа мящкямяляриня",
    "  Мцлки ишляр цзря мящкямяляря",
};

// Table 29
constexpr MergeRange kTable29Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 1},
    {3, 0, 2, 1},
    {5, 0, 2, 1},
    {7, 0, 1, 2},
    {8, 0, 1, 2},
};
// Row 0 has three texts over 2-column, 1-row merges (columns 1–2, 3–4 and 5–6) and two over
// 1-column, 2-row merges (columns 7 and 8). The six row-1 texts split each 2-column merge into its
// two columns, with the same two texts alternating. Columns 7 and 8 need none, which gives 8 × 115
// + 400 = 1320, within 1325.
constexpr HeaderText kTable29Headers[] = {
    {1, 0, "    Протест верилиб"},
    {3, 0, "   Протестя бахылыб"},
    {5, 0, "   Тямин едилиб"},
    {7, 0, "   Рядд едилиб"},
    {8, 0, "  Эери эютцрцлцб"},
    {1, 1, "Сайы"},
    {2, 1, "Мябляьи"},
    {3, 1, "Сайы"},
    {4, 1, "Мябляьи"},
    {5, 1, "Сайы"},
    {6, 1, "Мябляьи"},
};
// Five entries for rowCount 8 (3 + 5). The fourth and fifth hold no text but still count, taking
// rows 6 and 7, and SetText writes them like any other title.
constexpr std::string_view kTable29RowTitles[] = {
    "Aпеллйасийа протести",
    "Кассасийа протести",
    "Ялавя кассасийа гайдасында  протест ",
    "",
    "",
};

// Table 28
constexpr MergeRange kTable28Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 2, 1},
};
// Column 1 has a 1-column, 2-row merge. The text at column 2 heads a 2-column, 1-row merge over
// columns 2 and 3, and each of those columns gets its own row-1 text. That gives 4 columns: 3 ×
// 200 + 600 = 1200, inside the 1255 width.
constexpr HeaderText kTable28Headers[] = {
    {1, 0, "Рясми мцраъият дахил олуб"},
    {2, 0, "                                Онлардан "},
    {2, 1, "     Тягдимат верилиб"},
    {3, 1, "    Бахылмамыш сахланылыб"},
};
// A single title made only of spaces fills row 3, so the table has rowCount 4: three header rows
// plus one data row.
constexpr std::string_view kTable28RowTitles[] = {
    "              ",
};

// Table 35
constexpr MergeRange kTable35Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 1, 2},
    {3, 0, 1, 2},
    {4, 0, 1, 2},
};
// Four texts over 1-column, 2-row merges at columns 1 to 4 make 5 columns. The sum 4 × 176 + 500 =
// 1204 stays within the 1235 width.
constexpr HeaderText kTable35Headers[] = {
    {1, 0, "Тягдимата бахылыб"},
    {2, 0, "Щюкм вя йа диэяр йекун гярар там таныныб"},
    {3, 0, "Щюкм вя йа диэяр йекун гярар гисмян таныныб"},
    {4, 0, "Танынмасындан имтина едилиб"},
};
// Seven titles fill rows 3 to 9 for rowCount 10. The second writes Orvest out and titles 3 to 7
// hold the place tokens, in the same seat order as the headings of tables 22 and 23. The tabs
// after the numbers are passed on as written.
constexpr std::string_view kTable35RowTitles[] = {
    "1. Апеллйасийа инстансийасы мящкямясиндя тягдиматын бахылмасы (ъями)",
    "2.\tОнлардан \t\t- Orvest Апеллйасийа Мящкямясиндя",
    "3.\t\t\t- {city5} Апеллйасийа Мящкямясиндя",
    "4.\t\t\t- {city2} Апеллйасийа Мящкямясиндя",
    "5.\t\t\t- {city3} Апеллйасийа Мящкямясиндя",
    "6.\t\t\t- {city4} Апеллйасийа Мящкямясиндя",
    "7.\t\t\t- {republic} МР Али Мящкямяси",
};

// Table 36
constexpr MergeRange kTable36Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 1, 2},
    {3, 0, 3, 1},
    {6, 0, 1, 2},
};
// Columns 1, 2 and 6 carry 1-column, 2-row merges with one row-0 text each. The text at column 3
// heads a 3-column, 1-row merge over columns 3 to 5, which the three row-1 texts split. That makes
// 7 columns: 6 × 166 + 300 = 1296, within 1300.
constexpr HeaderText kTable36Headers[] = {
    {1, 0, "Шикайят (протест)верилиб"},
    {2, 0, "Шикайятя(протестя)бахылыб"},
    {3, 0, "\t\t\tОнлардан"},
    {6, 0, "Шикайятдян (протестдян) имтина едилиб"},
    {3, 1, "Тямин олунуб"},
    {4, 1, "Гисмян тямин олунуб"},
    {5, 1, "Тямин олунмайыб"},
};
// Three titles fill rows 3 to 5 for rowCount 6. The second and third start with tabs, which are
// kept as written.
constexpr std::string_view kTable36RowTitles[] = {
    "1. Кассасийа инстансийасы мящкямясиндя шикайят вя йа протест (ъями)",
    "2.\tОнлардан \t\t- Шикайят",
    "3.\t\t\t- Протест",
};

// Table 30
constexpr MergeRange kTable30Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 2, 1},
    {4, 0, 1, 2},
    {5, 0, 8, 1},
};
// Columns 1 and 4 are 1-column, 2-row merges with one text each. The text at column 2 heads the
// 2-column merge over columns 2 and 3, and the one at column 5 heads the 8-column merge over
// columns 5 to 12. The ten row-1 texts fill columns 2, 3 and 5 to 12, one each, for 13 columns: 12
// × 77 + 420 = 1344, within the 1355 width.
constexpr HeaderText kTable30Headers[] = {
    {1, 0, "Мцраъиятляря бахылыб (дубликат-сыз)"},
    {2, 0, "Онлардан (дубликатсыз)"},
    {4, 0, "Мцраъият бахыларкян  ганун позунтусу ашкар едилиб "},
    {5, 0, "                 Бахылмыш  мцраъиятляр цзря чыхарылмыш прокурор актлары"},
    {2, 1, "тямин едилиб"},
    {3, 1, "гисмян тямин едилиб"},
    {5, 1, " Ганун позунтуларынын арадан галдырылмасына даир тягдимат верилиб"},
    {6, 1, " Ганун позунтусундан чякиндирмяк мягсядиля хябярдарлыг едилиб"},
    {7, 1, "Прокурорун гярары иля ганунвериъилийя ясасян интизам мясулиййятиня ъялб едилиб"},
    {8, 1, "Прокурорун гярары иля ганунвериъилийя ясасян инзибати мясулиййятя ъялб едилиб"},
    {9, 1, "Прокурорун гярары иля ганунвериъилийя ясасян мадди мясулиййятя ъялб едилиб"},
    {10, 1, " Ъинайят иши башламаг щаггында гярар гябул едилиб"},
    {11, 1, " Инзибати хяталара даир ишляр цзря иъраата башламаг щаггында"},
    {12, 1, "Дэяр гярарлар "},
};
// Fourteen titles fill rows 3 to 16, giving rowCount 17. None holds a place token, so
// ExpandPlaceNames returns them unchanged for the grid.
constexpr std::string_view kTable30RowTitles[] = {
    "1. Ъ Я М И",
    "2. Вятяндашларын конститусийа щцгугларына риайят щаггында",
    "3. Сящиййя сащяси иля баьлы ",
    "4. Торпаг ганунвериъилийи",
    "5. Ямяк ганунвериъилийинин позулмасы иля ялагядар ",
    "6. Тящсил сащяси иля ялагядар ",
    "7. Ятраф мцщитин мцщафизяси щаггында",
    "8. Ъинайят тягиби иля ялагядар",
    "9. Мцлки вя мцлки просессуал ганунвериъиликля ялагядар",
    "10. Инзибати хяталара даир ишлярля ялагядар",
    "11. Вятяндашларын мцраъиятляри  щаггында ганунвериъилик",
    "12. Сосиал тяминат мясяляляри иля баьлы ",
    "13. О ъцмлядян вятянин мцдафиясиндя шящид вя ялил оланларын, онларын аиля цзвляринин, азтяминатлы, гачгын, мяъбури кючкцнлярин сосиал щцгугларынын мцдафияси",
    "14. Диэяр мясяляляря даир мцраъиятляр",
};

// Table 31
constexpr MergeRange kTable31Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
};
// One text over the 1-column, 2-row merge at column 1. With the 550-wide column 0 and one 100-wide
// column, 650 fits the 655 width, the same as table 33.
constexpr HeaderText kTable31Headers[] = {
    {1, 0, "ЪЯМИ"},
};
// Twenty titles fill rows 3 to 22, giving rowCount 23. AutoSizeRows runs only after all of them
// are written.
constexpr std::string_view kTable31RowTitles[] = {
    "1. Мцраъиятя бахылыб (дубликатсыз) ",
    "2. О ъцмлядян (дубликатсыз) - Тямин едилиб",
    "3. О ъцмлядян (дубликатсыз) -Гисмян тямин едилиб ",
    "4. Ганунла мцяййян едиляндян артыг мцддятдя мцраъиятя бахылыб (дубликатсыз) ",
    "5. Тякрар мцраъиятя бахылыб (дубликатсыз)",
    "6. Онлардан тямин едилиб  ",
    "7 Мцраъият ъинайят  ишиня вя  материала ялавя едилиб",
    "8. Мцраъият диэяр тяшкилатлара бахылмасы цчцн эюндярилиб",
    "9. О ъцмлядян истинтаг идаря (шюбя) вя тящгигат гурумларына эюндярилиб ",
    "10. Мцраъиятляр бахылмамыш сахланылыб ",
    "11. Ъями (1+7+8+10 сятирляр) ",
    "12. Мцраъият “тюрядилмиш вя йа щазырланан ъинайятляр щаггында мялуматларын гейдиййаты китабы”да гейдя алыныб",
    "13. Мцраъият табе вя йа аидиййяти прокурорлуглара эюндярилиб ",
    "14. Щесабат дюврцнцн сонунда мцраъиятлярин галыьы ",
    "15. Вятяндашлар  гябул едилиб ",
    "16. О ъцмлядян  - Прокурорлугда ",
    "17. О ъцмлядян  -  Йашайыш йерляриндя ",
    "18. Шяхсян прокурор тяряфиндян гябул едилиб ",
    "19. О ъцмлядян  - Прокурорлугда ",
    "20. О ъцмлядян  -  Йашайыш йерляриндя ",
};

// Table 32
constexpr MergeRange kTable32Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 1, 2},
};
// Two texts over 1-column, 2-row merges at columns 1 and 2 give 3 columns. The sum 2 × 100 + 550 =
// 750 stays within the 775 width.
constexpr HeaderText kTable32Headers[] = {
    {1, 0, "Ъями щялл едилян мцраъиятляр"},
    {2, 0, "Онлардан тя`мин едилиб"},
};
// Twenty-three titles fill rows 3 to 25 for rowCount 26, the most rows in this file, matched by
// its height of 700, also the largest.
constexpr std::string_view kTable32RowTitles[] = {
    "1. Ибтидаи арашдырма мясяляляри цзря ",
    "2. О ъцмлядян  -Органлар цзря (мцстянтиг вя тящгигатчылары)-\tПрокурорлуг",
    "3. \t   -\tДИН",
    "4. \t   -\tДТХ",
    "5. \t   -\tФЩН",
    "6. \t   -\tДСХ",
    "7. \t   -\tЯН",
    "8.\t-\tИНЙДВХ",
    "9. \t   -\tДЭК",
    "10. Ъинайят ишинин башланмасынын рядд едилмясиндян",
    "11. Ясассыз ъинайят мясулиййятиня ъялб етмякдян",
    "12. Истинтаг вя тящгигатда йол верилмяйян  методлардан истифадя едилмясиндян",
    "13. Ъинайятин тювсифиндян",
    "14. Ишин иъраатына  ясассыз хитам верилмясиндян",
    "15. Гятимкан тядбири иля баьлы",
    "16. Истинтаг вя тящгигатын гейри-обйектив апарылмасындан",
    "17. Ъинайят иши цзря иъраатын ясассыз дайандырылмасындан",
    "18. Истинтаг вя тящгигатла баьлы диэяр мцраъиятляр",
    "19. Й/йашына чатмайанларын ъинайятляри щаггында ишлярдян",
    "20. Яввял щямин прокурорлугда бахылан  мцраъиятлярин тямин едилмямяси иля баьлы мцраъиятляр ",
    "21. Мцраъиятляря бахылмасы заманы сцрцндцрцлмячилик  вя лагейдлийя йол верилмяси иля баьлы мцраъиятляр ",
    "22. Ъинайят ишляри цзря ядалят мцщакимясинин щяйата кечирилмяси иля ялагядар мясяляляр цзря",
    "23. Диэяр мясяляляр цзря мцраъиятляр",
};

// Table 33
constexpr MergeRange kTable33Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
};
// The one heading of table 33, over the 1-column, 2-row merge at column 1, beside column 0's
// merged corner cell.
constexpr HeaderText kTable33Headers[] = {
    {1, 0, "  ЪЯМИ"},
};
// Twenty titles fill rows 3 to 22 for rowCount 23. This is the same shape as table 31: 2 columns,
// 23 rows, and 550 + 100 across.
constexpr std::string_view kTable33RowTitles[] = {
    "1. Тяблиьатын формалары- Прокурорун мярузяляри",
    "2. О ъцмлядян -\tИъра щакимиййяти органларынын иъласларында вя йерли юзцнц идаряетмя органларында  ганунчулуьун вязиййяти щаггында",
    "3. О ъцмлядян -\tЯщалийя ъинайяткарлыьын вязиййяти вя прокурор органларынын иши щаггында",
    "4. Мцщазиря, сющбят вя диэяр шифащи тяблиьат формалары",
    "5. Медиада чыхышлар",
    "6. О ъцмлядян -\t\tМятбуатда",
    "7. О ъцмлядян -\t\tРадиода ",
    "8. О ъцмлядян -\t\tТелевизийа иля",
    "9. О ъцмлядян -\t\tИнтернетдя ",
    "10. Онлардан прокурорун фяалиййяти щаггында мялуматлар (6-ъы сятир)",
    "11.  -\tВятяндашларын конститусион щцгуг вя азадлыглары щаггында",
    "12.  -\tЪинайяткарлыгла мцбаризя щаггында",
    "13.  -\tЩярби вятянпярвярлик щаггында",
    "14.  -\tЯтраф мцщитин  мцщафизяси щаггында",
    "15. -\tAлкоголизм  вя наркоманлыгла  мцбаризя щаггында",
    "16.  -\tИгтисади фяалиййят сащясиндя ганун позунтусу щаггында",
    "17. -\tМиллятлярарасы мцнасибятляр щаггында",
    "18. -\tДини радикализм ",
    "19. Aудиторийа- \tЙеткинлик йашына чатмайанлар вя эянъляр",
    "20. Aудиторийа- ЪЧМ-дя сахланыланлар",
};

// The layouts of sections III to V in menu order. Every entry has formItem P1, and only tables 28,
// 35 and 36 set submenuItem, so only their views mark the submenu. column0AddsExtraWidth is false
// throughout, so column 0 never takes FirstColumnExtraWidth here. Only table 33 gives a corner
// text, a single space. RunTableView writes the corner after the headers, into cell (0, 0) at the
// top of column 0's 3-row merge.
constexpr ViewLayout kFormaPSections3To5[] = {
    {
        .table = 39,
        .menuItem = "IIIBLM1cicdvlnzibatixtahaqqndaizricraatzamanprokurornzarti1",
        .caption = "III BÖLMƏ.  1-ci cədvəl. İnzibati xəta haqqında iş üzrə icraat zamanı prokuror nəzarəti",
        .formItem = "P1",
        .submenuItem = "",
        .title = "ЫЫЫ БЮЛМЯ. 1-ъи ъядвял. Инзибати хята щаггында иш цзря иъраат заманы прокурор нязаряти",
        .columnCount = 2,
        .rowCount = 18,
        .width = 755,
        .height = 450,
        .defaultColumnWidth = 100,
        .column0Width = 650,
        .column0AddsExtraWidth = false,
        .merges = kTable39Merges,
        .headers = kTable39Headers,
        .corner = "",
        .rowTitles = kTable39RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 40,
        .menuItem = "IIIBLM1cicdvlnzibatixtahaqqndaibaxlmasndaprokurorunitirakv1",
        .caption = "III BÖLMƏ.  2-ci cədvəl. İnzibati xəta haqqında işə baxılmasında prokurorun iştirakı və  protestləri   ",
        .formItem = "P1",
        .submenuItem = "",
        .title = "ЫЫЫ БЮЛМЯ. 2-ъи ъядвял. Инзибати хята щаггында ишя бахылмасында прокурорун иштиракы вя протестляри",
        .columnCount = 2,
        .rowCount = 12,
        .width = 785,
        .height = 290,
        .defaultColumnWidth = 100,
        .column0Width = 680,
        .column0AddsExtraWidth = false,
        .merges = kTable40Merges,
        .headers = kTable40Headers,
        .corner = "",
        .rowTitles = kTable40RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 34,
        .menuItem = "N1acdvliHkmvyamhkmnindigryekunqrarlarnnicrasqaydasndaicraat1",
        .caption = "III. BÖLMƏ. 3-cü cədvəl.  Hökm və ya məhkəmənin digər yekun qərarlarının icrası qaydasında icraat",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. 3-ъц ъядвяли.  Щюкм вя йа мящкямянин диэяр йекун гярарларынын иърасы гайдасында иъраат",
        .columnCount = 4,
        .rowCount = 7,
        .width = 1085,
        .height = 170,
        .defaultColumnWidth = 210,
        .column0Width = 450,
        .column0AddsExtraWidth = false,
        .merges = kTable34Merges,
        .headers = kTable34Headers,
        .corner = "",
        .rowTitles = kTable34RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 41,
        .menuItem = "IIIBLM4ccdvlHkmvyamhkmnindigryekunqrarlarndanprokurorunprotestlri1",
        .caption = "III BÖLMƏ.  4-cü cədvəl. Hökm və ya məhkəmənin digər yekun qərarlarından prokurorun protestləri",
        .formItem = "P1",
        .submenuItem = "",
        .title = "ЫЫЫ. БЮЛМЯ.  4-ъц ъядвял. Щюкм вя йа мящкямянин диэяр йекун гярарларындан прокурорун протестляри",
        .columnCount = 9,
        .rowCount = 12,
        .width = 1235,
        .height = 280,
        .defaultColumnWidth = 90,
        .column0Width = 500,
        .column0AddsExtraWidth = false,
        .merges = kTable41Merges,
        .headers = kTable41Headers,
        .corner = "",
        .rowTitles = kTable41RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 43,
        .menuItem = "IIBLM7cicdvlProkuroruniddialarvrizlri1",
        .caption = "III. BÖLMƏ  5-ci cədvəl. Prokurorun iddiaları və ərizələri",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫЫ. 5-ъи ъядвял.   Прокурорун иддиалары вя яризяляри",
        .columnCount = 8,
        .rowCount = 5,
        .width = 1300,
        .height = 250,
        .defaultColumnWidth = 135,
        .column0Width = 350,
        .column0AddsExtraWidth = false,
        .merges = kTable43Merges,
        .headers = kTable43Headers,
        .corner = "",
        .rowTitles = kTable43RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 29,
        .menuItem = "IIBLM8cicdvlMlkiilrzrmhkmlrvinzibatiiqtisadimhkmlrinqrarlarndanprokurorprotestlri1",
        .caption = "III. BÖLMƏ 6-cı cədvəl. Mülki işlər üzrə məhkəmələrin və kommersiya məhkəmələrinin qərarlarından prokuror protestləri",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. 9-ъу ъядвял. Мцлки ишляр цзря мящкямялярин вя коммерсийа мящкямяляринин гярарларындан прокурор протестляри",
        .columnCount = 9,
        .rowCount = 8,
        .width = 1325,
        .height = 260,
        .defaultColumnWidth = 115,
        .column0Width = 400,
        .column0AddsExtraWidth = false,
        .merges = kTable29Merges,
        .headers = kTable29Headers,
        .corner = "",
        .rowTitles = kTable29RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 28,
        .menuItem = "N1cicdvl1",
        .caption = "III BÖLMƏ.  7-ci cədvəl.  ",
        .formItem = "P1",
        .submenuItem = kSection3Table7Submenu,
        .title = "7-ъи ъядвял. Хариъи дювлятлярин мящкямяляринин щюкмляринин вя йа диэяр йекун гярарларынын танынмасы цзря иъраатда прокурорун иштиракы",
        .columnCount = 4,
        .rowCount = 4,
        .width = 1255,
        .height = 120,
        .defaultColumnWidth = 200,
        .column0Width = 600,
        .column0AddsExtraWidth = false,
        .merges = kTable28Merges,
        .headers = kTable28Headers,
        .corner = "",
        .rowTitles = kTable28RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 35,
        .menuItem = "N2cicdvl1",
        .caption = "III BÖLMƏ.  7-ci cədvəl.  (ardı)",
        .formItem = "P1",
        .submenuItem = kSection3Table7Submenu,
        .title = "7-ъи ъядвялин арды... ",
        .columnCount = 5,
        .rowCount = 10,
        .width = 1235,
        .height = 250,
        .defaultColumnWidth = 176,
        .column0Width = 500,
        .column0AddsExtraWidth = false,
        .merges = kTable35Merges,
        .headers = kTable35Headers,
        .corner = "",
        .rowTitles = kTable35RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 36,
        .menuItem = "N3ccdvl1",
        .caption = "III BÖLMƏ.  7-ci cədvəl.  (ardı-2)",
        .formItem = "P1",
        .submenuItem = kSection3Table7Submenu,
        .title = " 7-ъи ъядвялин арды...(2) ",
        .columnCount = 7,
        .rowCount = 6,
        .width = 1300,
        .height = 170,
        .defaultColumnWidth = 166,
        .column0Width = 300,
        .column0AddsExtraWidth = false,
        .merges = kTable36Merges,
        .headers = kTable36Headers,
        .corner = "",
        .rowTitles = kTable36RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 30,
        .menuItem = "IIIBLM1cicdvlVtndalarnmracitlrinbaxlmas1",
        .caption = "IV BÖLMƏ.  1-ci cədvəl.  Müraciətlərə baxılması və vətəndaşların qəbulu.  1-ci cədvəl.   Vətəndaşların müraciətlərinə baxılması",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫВ БЮЛМЯ.  1-ъи ъядвял.   Вятяндашларын мцраъиятляриня бахылмасы",
        .columnCount = 13,
        .rowCount = 17,
        .width = 1355,
        .height = 580,
        .defaultColumnWidth = 77,
        .column0Width = 420,
        .column0AddsExtraWidth = false,
        .merges = kTable30Merges,
        .headers = kTable30Headers,
        .corner = "",
        .rowTitles = kTable30RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 31,
        .menuItem = "IIIBLM2cicdvliikaytlrhlledilib1",
        .caption = "IV BÖLMƏ.  2-ci cədvəli.  Müraciətlərə baxılmasının nəticələri və vətəndaşların qəbulu",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫВ БЮЛМЯ.  2-ъи ъядвяли. Мцраъиятляря бахылмасынын нятиъяляри вя вятяндашларын гябулу",
        .columnCount = 2,
        .rowCount = 23,
        .width = 655,
        .height = 530,
        .defaultColumnWidth = 100,
        .column0Width = 550,
        .column0AddsExtraWidth = false,
        .merges = kTable31Merges,
        .headers = kTable31Headers,
        .corner = "",
        .rowTitles = kTable31RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 32,
        .menuItem = "IIIBLM3ccdvliHlledilnikaytlrinxarakteri1",
        .caption = "IV BÖLMƏ.  3-cü cədvəli.  Baxılan müraciətlərin xarakteri",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫВ БЮЛМЯ.  3-ъц ъядвяли.   Бахылан мцраъиятлярин  характери",
        .columnCount = 3,
        .rowCount = 26,
        .width = 775,
        .height = 700,
        .defaultColumnWidth = 100,
        .column0Width = 550,
        .column0AddsExtraWidth = false,
        .merges = kTable32Merges,
        .headers = kTable32Headers,
        .corner = "",
        .rowTitles = kTable32RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 33,
        .menuItem = "IVBLMProkurorluunfaliyytindakarlqvqanunvericiliyinizah1",
        .caption = "V BÖLMƏ.  Prokurorluğun fəaliyyətində aşkarlıq və qanunvericiliyin izahı ",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. В БЮЛМЯ.    Прокурорлуьун фяалиййятиндя ашкарлыг вя ганунвериъилийин изащы ",
        .columnCount = 2,
        .rowCount = 23,
        .width = 655,
        .height = 550,
        .defaultColumnWidth = 100,
        .column0Width = 550,
        .column0AddsExtraWidth = false,
        .merges = kTable33Merges,
        .headers = kTable33Headers,
        .corner = " ",
        .rowTitles = kTable33RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
};

}  // namespace

// Returns a span over the static array. The pointers AllTableLayouts takes from it stay valid for
// the whole run.
std::span<const ViewLayout> FormaPSections3To5Tables() { return kFormaPSections3To5; }

// Returns a fixed caption naming section III, table 7. The captions of tables 28, 35 and 36, the
// three entries under kSection3Table7Submenu, carry the same section and table number.
std::string_view FormaPSection3Table7SubmenuCaption() {
  return "III BÖLMƏ 7-ci cədvəl. Xarici dövlətlərin məhkəmələrinin hökmlərinin və ya digər yekun qərarlarının tanınması üzrə icraatda prokurorun iştirakı ";
}

}  // namespace tervalo
