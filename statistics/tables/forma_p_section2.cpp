// Forma P, section II: the prosecutor's work in court (tables 20 to 27).
#include "statistics/tables/all_tables.h"

namespace tervalo {
namespace {

// Court seats in the headings and row titles of tables 20 to 23: the capital Orvest, written
// out; the regional cities and the autonomous republic as place-name tokens (place_names.h).
// Serious-crimes courts sit in cities 1 to 4, appeal courts in cities 5, 2, 3 and 4.

// Table 20
constexpr MergeRange kTable20Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 2},
    {3, 0, 2, 2},
    {5, 0, 2, 2},
    {7, 0, 2, 2},
    {9, 0, 12, 1},
    {9, 1, 2, 1},
    {11, 1, 2, 1},
    {13, 1, 2, 1},
    {15, 1, 2, 1},
    {17, 1, 2, 1},
    {19, 1, 2, 1},
};
// Each entry is {column, row, text}. RunTableView writes it with SetText after ExpandPlaceNames,
// so the tokens become names while Orvest stays as written. The row-0 texts at columns 1, 3, 5 and
// 7 sit in the top-left cells of the 2-column, 2-row merges. The text at column 9 heads the
// 12-column merge, and the six row-1 texts each start one of the 2-column merges under it. Row 2
// is left to the column numbers.
constexpr HeaderText kTable20Headers[] = {
    {1, 0, "Бахылан ишлярин вя шяхслярин  сайы "},
    {3, 0, "Район (шящяр) мящкямяляри"},
    {5, 0, "Щярби мящкямяляр"},
    {7, 0, "Aьыр ъинайятляр мящкямяляри"},
    {9, 0, "                                  Онлардан 7 вя 8-ъи сцтунлар "},
    {9, 1, "Orvest Aьыр Ъинайятляр Мящкямяси "},
    {11, 1, "{city1} Aьыр Ъинайятляр Мящкямяси "},
    {13, 1, "{city2} Aьыр Ъинайятляр Мящкямяси  "},
    {15, 1, "{city3}  Aьыр Ъинайятляр Мящкямяси "},
    {17, 1, "{city4} Aьыр Ъинайятляр Мящкямяси  "},
    {19, 1, "{republic} МР Aьыр Ъинайятляр Мящкямяси"},
};
// RunTableView puts title i in column 0 of row i + 3, below the three header rows. Six titles fill
// rows 3 to 8, which is why rowCount is 9 (3 + 6). Each title still goes through ExpandPlaceNames,
// although none of these holds a token.
constexpr std::string_view kTable20RowTitles[] = {
    "1. Щазырлыг иъласы",
    "2. О ъцмлядян-\tМящкямя бахышы тяйин едилиб ",
    "3. О ъцмлядян-\tЪинайят ишинин (мящкямяйядяк садяляшдирилмиш иъраат материалларынын) бахылмасына хитам верилмякля иш прокурора гайтарылыб ",
    "4. О ъцмлядян- \tИъраат дайандырылыб ",
    "5. О ъцмлядян- \tИъраата хитам верилиб",
    "6. О ъцмлядян- \tAидиййяти цзря эюндярилиб",
};

// Table 21
constexpr MergeRange kTable21Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 2},
    {3, 0, 12, 1},
    {15, 0, 2, 2},
    {17, 0, 2, 2},
    {19, 0, 2, 2},
    {3, 1, 2, 1},
    {5, 1, 2, 1},
    {7, 1, 2, 1},
    {9, 1, 2, 1},
    {11, 1, 2, 1},
    {13, 1, 2, 1},
};
// The text at column 3 heads the 12-column, 1-row merge over columns 3 to 14. The six row-1 texts
// at columns 3, 5, …, 13 sit on its 2-column merges, so each pair of data columns gets its own
// sub-heading. Columns 15, 17 and 19 head 2-column, 2-row merges and need no row-1 text. With
// column 0 this gives the 21 columns of the layout.
constexpr HeaderText kTable21Headers[] = {
    {1, 0, "Мящкямядя йекун гярар гябул едилмиш ишлярин сайы вя шяхслярин сайы"},
    {3, 0, "                      \t            Онлардан 1 вя 2 –ъи сцтунлар"},
    {15, 0, "Иърааты дайандырылыб"},
    {17, 0, "ЪПИ-нин 318-ъи маддясиня ясасян прокурора гайтарылыб"},
    {19, 0, "Диэяр гярарлар гябул едилиб"},
    {3, 1, "Иттищам щюкмц чыхарылыб "},
    {5, 1, "Бяраят щюкмц чыхарылыб "},
    {7, 1, "Иъраата хитам верилиб"},
    {9, 1, "О ъцмлядян прокурор иттищамдан имтина етдийи цчцн "},
    {11, 1, "Тибби характерли мяъбури тядбир тятбиг олунуб"},
    {13, 1, "Тярбийяви характерли мяъбури тядбир тятбиг олунуб"},
};
// Eleven titles fill rows 3 to 13, matching rowCount 14. The fifth to tenth titles, which land on
// rows 7 to 12, name court seats. Five of them carry place tokens, so the row titles shown follow
// place_names.h, while the Orvest row stays fixed.
constexpr std::string_view kTable21RowTitles[] = {
    "1. Биринъи инстансийа мящкямя иъласында (ъями)",
    "2. О ъцмлядян - Район (шящяр) мящкямяляриндя ",
    "3. О ъцмлядян - Щярби мящкямялярдя ",
    "4. О ъцмлядян- Aьыр ъинайятляр мящкямяляриндя",
    "5. Онлардан- Orvest Aьыр Ъинайятляр Мящкямяси",
    "6. Онлардан- {city1} Aьыр Ъинайятляр Мящкямяси",
    "7. Онлардан- {city2} Aьыр Ъинайятляр Мящкямяси",
    "8. Онлардан- {city3}  Aьыр Ъинайятляр Мящкямяси",
    "9. Онлардан- {city4} Aьыр Ъинайятляр Мящкямяси\t",
    "10. Онлардан- {republic} МР Aьыр Ъинайятляр Мящкямяси",
    "11. О ъцмлядян й/й чатмайанлар щаггында ",
};

// Table 22
constexpr MergeRange kTable22Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 2},
    {3, 0, 2, 2},
    {5, 0, 2, 2},
    {7, 0, 2, 2},
    {9, 0, 2, 2},
    {11, 0, 2, 2},
    {13, 0, 2, 2},
};
// Identical to table 23's headers, over identical merges. The first text covers the 2-column,
// 2-row merge at column 1, and the six seat headings cover the merges at columns 3 to 13. Those
// seven pairs plus column 0 make the 15 columns. The merges cover row 1 completely, and row 2
// keeps the column numbers.
constexpr HeaderText kTable22Headers[] = {
    {1, 0, "Мящкямядя бахылан ишлярин вя шяхслярин  сайы"},
    {3, 0, "Orvest Aпеллйасийа Мящкямяси "},
    {5, 0, "{city5} Aпеллйасийа Мящкямяси "},
    {7, 0, "{city2} Aпеллйасийа Мящкямяси "},
    {9, 0, "{city3} Aпеллйасийа Мящкямяси"},
    {11, 0, "{city4} Aпеллйасийа Мящкямяси "},
    {13, 0, "{republic} МР Aли Мящкямяси"},
};
// Twelve titles fill rows 3 to 14, so rowCount is 15. All the seat names sit in the header rows,
// so none of these titles needs a place token.
constexpr std::string_view kTable22RowTitles[] = {
    "1. Ъинайят ишляринин илкин бахышы",
    "2. О ъцмлядян (1 сятир) -Aпеллйасийа шикайяти вя йа апеллйасийа протести щярякятсиз сахланылыб",
    "3. О ъцмлядян (1 сятир) -Aпеллйасийа шикайяти вя йа апеллйасийа протести мящкямя аидиййяти цзря эюндярилиб ",
    "4. О ъцмлядян (1 сятир) -Aпеллйасийа шикайяти вя йа апеллйасийа протестинин верилмяси цчцн мцддят бярпа едилиб",
    "5. О ъцмлядян (1 сятир) -Aпеллйасийа шикайяти вя йа апеллйасийа протестинин верилмяси цчцн мцддятин  бярпасы рядд  едилиб",
    "6. О ъцмлядян (1 сятир) -Мящкямя бахышына тяйин едилиб",
    "7. О ъцмлядян (1 сятир)-Aпеллйасийа шикайяти вя йа апеллйасийа протестинин юз иъраатына гябул едилмясиндян имтина едилиб",
    "8. О ъцмлядян (1 сятир) -Ъинайят иши вя йа материал биринъи инстансийа мящкямясиня гайтарылыб\t",
    "9. О ъцмлядян (1 сятир) -Aпеллйасийа шикайяти вя йа апеллйасийа протестиня бахылмасына хитам вериляряк ъинайят иши вя йа материал биринъи инстансийа мящкямясиня гайтарылыб",
    "10. О ъцмлядян (1 сятир) -Иъраат дайандырылыб",
    "11. О ъцмлядян (1 сятир)- Иъраата хитам верилиб",
    "12. О ъцмлядян (1 сятир)- Aпеллйасийа шикайяти вя йа апеллйасийа протестинин тялябляриндян имтина едилмяси вя диэяр ясаслара эюря апеллйасийа шикайятиня вя протестиня бахылмасына хитам верилиб",
};

// Table 23
constexpr MergeRange kTable23Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 2},
    {3, 0, 2, 2},
    {5, 0, 2, 2},
    {7, 0, 2, 2},
    {9, 0, 2, 2},
    {11, 0, 2, 2},
    {13, 0, 2, 2},
};
// These are the same texts over the same merges as table 22, so the two views show identical
// headings. They differ only in row titles, rowCount (15 against 10), height (491 against 350) and
// column 0 width (480 against 500).
constexpr HeaderText kTable23Headers[] = {
    {1, 0, "Мящкямядя бахылан ишлярин вя шяхслярин  сайы"},
    {3, 0, "Orvest Aпеллйасийа Мящкямяси "},
    {5, 0, "{city5} Aпеллйасийа Мящкямяси "},
    {7, 0, "{city2} Aпеллйасийа Мящкямяси "},
    {9, 0, "{city3} Aпеллйасийа Мящкямяси"},
    {11, 0, "{city4} Aпеллйасийа Мящкямяси "},
    {13, 0, "{republic} МР Aли Мящкямяси"},
};
// Seven titles fill rows 3 to 9 for rowCount 10. Titles 2 to 7 start with a number, a tab and a
// dash, and the grid receives them unchanged apart from token expansion.
constexpr std::string_view kTable23RowTitles[] = {
    "1 .Aпеллйасийа инстансийасы  мящкямясиндя ишя бахылыб:",
    "2.\t- Aпеллйасийа шикайяти вя йа апеллйасийа протестинин тялябляриндян имтина едилдийиня вя  эери эютцрцлдцйцня эюря апеллйасийа шикайятиня вя йа апеллйасийа протестиня бахылмасына хитам верилиб",
    "3.\t- Биринъи инстансийа мящкямясинин щюкмц вя йа гярары дяйишдирилмядян, апеллйасийа шикайяти вя йа апеллйасийа протести ися тямин едилмядян сахланылыб",
    "4.\t- Биринъи инстансийа мящкямясинин щюкмц вя йа гярары ляьв едиляряк йени щюкм вя йа гярар чыхарылыб",
    "5.\t- О ъцмлядян бяраят щюкмц чыхарылыб (4-ъц сятирдян)",
    "6.\t- Биринъи инстансийа мящкямясинин щюкмц вя йа гярары ляьв едиляряк ъинайят иши вя йа материал цзря иъраата хитам верилиб",
    "7.\t- Биринъи инстансийа мящкямясинин щюкмц вя йа гярары дяйишдирилиб",
};

// Table 24
constexpr MergeRange kTable24Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 2},
    {3, 0, 2, 2},
    {5, 0, 2, 2},
};
// Three row-0 texts sit at the top-left cells of the 2-column, 2-row merges at columns 1, 3 and 5.
// With column 0 that makes 7 columns. The texts at columns 3 and 5 write Kestria out, with no
// token for ExpandPlaceNames to replace.
constexpr HeaderText kTable24Headers[] = {
    {1, 0, "Мящкямядя бахылан ишлярин вя шяхслярин цмуми сайы"},
    {3, 0, "Kestria Республикасы Aли Мящкямясинин Ъинайят коллеэийасы"},
    {5, 0, "Kestria Республикасы Aли Мящкямясинин Пленуму"},
};
// Ten titles fill rows 3 to 12 for rowCount 13. Column 0 is 750 wide, the widest in this file, and
// the columns add to 6 × 96 + 750 = 1326, within the 1335 width. AutoSizeRows runs only after
// these titles and the headers are written.
constexpr std::string_view kTable24RowTitles[] = {
    "1. Кассасийа вя ялавя кассасийа гайдасында ишя бахылыб",
    "2.\t- Кассасийа шикайяти вя йа  кассасийа протестинин верилмяси цчцн бурахылмыш мцддятин бярпасы рядд едилиб",
    "3.\t- Кассасийа шикайяти вя йа  кассасийа протести эери эютцрцлдцйцндян мцвафиг гярар гябул едилиб",
    "4.\t- Кассасийа шикайяти вя йа  кассасийа протестинин тялябляриндян имтина едилдийиня эюря вя ъинайят просесинин диэяр иштиракчыларынын кассасийа шикайяти вя йа  кассасийа протести олмадыьы щалда Кассасийа шикайятиня вя йа  кассасийа протестиня бахылмасына хитам  верилиб",
    "5.\t- Кассасийа шикайяти вя йа  кассасийа протести бахылмамыш сахланылыб",
    "6.\t- Апеллйасийа инстансийасы мящкямясинин щюкм вя йа гярары дяйишдирилмядян, Кассасийа шикайяти вя йа кассасийа протести ися тямин едилмядян сахланылыб",
    "7.\t- Мящкямянин щюкм вя йа гярары ляьв едилиб вя ишин апеллйасийа инстансийа мящкямясиндя йенидян бахылмасы цчцн тяйин едилиб",
    "8.\t-Гануни гцввяйя минмиш щюкм вя гярарлар ляьв едилиб вя ъинайят иши вя йа иъраат материалы цзря иъраата хитам верилиб",
    "9.\t- О ъцмлядян бяраятвериъи ясасларла  (8-ъи сятирдян)",
    "10.\t- Апеллйасийа инстансийасы мящкямясинин щюкм вя йа гярары дяйишдирилиб",
};

// Table 25
constexpr MergeRange kTable25Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 2, 2},
    {3, 0, 2, 2},
    {5, 0, 2, 2},
    {7, 0, 2, 2},
};
// Four texts cover the 2-column, 2-row merges at columns 1, 3, 5 and 7, so 8 data columns plus
// column 0 make columnCount 9. Table 41 repeats these texts and merges exactly.
constexpr HeaderText kTable25Headers[] = {
    {1, 0, "Цмуми сайы"},
    {3, 0, "Aпеллйасийа протести"},
    {5, 0, "Кассасийа протести"},
    {7, 0, "Ялавя кассасийа гайдасында  протест"},
};
// Six titles fill rows 3 to 8 for rowCount 9. Table 41 starts with the same six and adds three,
// hence its rowCount of 12.
constexpr std::string_view kTable25RowTitles[] = {
    "1. Протест верилиб",
    "2. О ъцмлядян Баш Прокурор вя онун мцавинляри тяряфиндян",
    "3. Протестлярин гябулундан имтина едилиб",
    "4. Эери эютцрцлцб",
    "5. Дяйишдирилиб",
    "6. Ялавя едилиб",
};

// Table 26
constexpr MergeRange kTable26Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 4, 1},
    {5, 0, 4, 1},
};
// Row 0 carries two group texts, each over a 4-column, 1-row merge (columns 1 to 4 and 5 to 8).
// Row 1 gives each of the eight data columns its own unmerged text, and the second group repeats
// the first group's four sub-headings. Column 0's 3-row merge still takes the corner.
constexpr HeaderText kTable26Headers[] = {
    {1, 0, "\t Aпеллйасийа  инстансийасында"},
    {5, 0, "        Кассасийа вя ялавя кассасийа гайдасында"},
    {1, 1, "Тямин- иш"},
    {2, 1, "Тямин- шяхс"},
    {3, 1, "Рядд- иш"},
    {4, 1, "Рядд- шяхс"},
    {5, 1, "Тямин- иш"},
    {6, 1, "Тямин- шяхс"},
    {7, 1, "Рядд- иш"},
    {8, 1, "Рядд- шяхс"},
};
// Seventeen titles fill rows 3 to 19, matching rowCount 20, the most rows in section II. Many
// begin with a tab after the number, and that text reaches SetText as written.
constexpr std::string_view kTable26RowTitles[] = {
    "1. Ъями",
    "2. О ъцмлядян, й/й чатмайанларын ишляри цзря",
    "3. Протестлярин мотиви (1-ъи сятир)-\tИттищам  щюкмцндян",
    "4. \tО, ъцмлядян, ъязанын аьырлыьындан (3-ъц сятирдян)",
    "5. \tО, ъцмлядян, ъязанын йцнэцллцйцндян (3-ъц сятирдян)",
    "6. \tО ъцмлядян, ъинайят ганунунун нормасынын дцзэцн тятбиг олунмамасындан (3-ъц сятирдян)",
    "7. O ъцмлядян биринъи инстансийа мящкямясиндя дювлят иттищамчысы тяряфиндян мцдафия едилмиш иттищамла мцгайисядя даща аьыр ъинайят цзря иттищамын иряли сцрцлмясиня даир (3-ъц сятирдян)",
    "8. \tБяраят щюкмцндян ",
    "9.\tИъраатын дайандырылмасындан",
    "10.\tИъраата хитам верилмясиндян ",
    "11. \tТярбийяви характерли мяъбури тядбирлярин тятбиг едилмясиндян",
    "12. \tТибби характерли мяъбури тядбирлярин тятбиг едилмясиндян",
    "13.\tДиэяр мотивлярдян",
    "14. Дювлят иттищамчысынын протестляри цзря\tЩюкмляр (гярарлар) ляьв едилиб",
    "15. Дювлят иттищамчысынын протестляри цзря\tЩюкмляр (гярарлар) дяйишдирилиб",
    "16. Баш Прокурор вя онун мцавинляринин  протестляри цзря\tЩюкмляр (гярарлар) ляьв едилиб",
    "17. Баш Прокурор вя онун мцавинляринин  протестляри цзря Щюкмляр (гярарлар) дяйишдирилиб",
};

// Table 27
constexpr MergeRange kTable27Merges[] = {
    {0, 0, 1, 3},
    {1, 0, 1, 2},
    {2, 0, 1, 2},
    {3, 0, 1, 2},
};
// Three texts sit at the tops of 1-column, 2-row merges at columns 1 to 3, giving 4 columns. Row 2
// below each keeps its column number. The columns add to 3 × 190 + 500 = 1070, within the 1075
// width.
constexpr HeaderText kTable27Headers[] = {
    {1, 0, "              ЪЯМИ"},
    {2, 0, "               Тямин едилиб"},
    {3, 0, "            Рядд едилиб"},
};
// Two titles fill rows 3 and 4 for rowCount 5. This is the smallest table of the section and has
// the shortest height, 145.
constexpr std::string_view kTable27RowTitles[] = {
    "1. Йени ачылмыш щалларла ялагядар прокурор яризя вериб- Ъинайят ишляри цзря ",
    "2. Йени ачылмыш щалларла ялагядар прокурор яризя вериб- Мцлки ишляр цзря  ",
};

// Layouts for tables 20 to 27 in menu order. Every entry has formItem P1 and an empty submenuItem,
// so RunTableView marks P1 and then the entry's menuItem as defaults. Every entry sets
// column0AddsExtraWidth false, so column 0 is exactly column0Width and FirstColumnExtraWidth never
// applies. Each width is slightly above the column sum: for table 20, 20 × 50 + 350 = 1350 against
// 1355. rowCount is always 3 header rows plus the row titles. ViewWidth and ViewHeight pass width
// and height through unless they equal the grid-view constants.
constexpr ViewLayout kFormaPSection2[] = {
    {
        .table = 20,
        .menuItem = "IIBLM1cicdvlBirinciinstansiyamhkmsindbax1",
        .caption = "II. BÖLMƏ. 1-ci cədvəl. Birinci instansiya məhkəməsində baxış",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫЫ. БЮЛМЯ. 1-ъи ъядвял.   Биринъи инстансийа мящкямясиндя бахыш",
        .columnCount = 21,
        .rowCount = 9,
        .width = 1355,
        .height = 350,
        .defaultColumnWidth = 50,
        .column0Width = 350,
        .column0AddsExtraWidth = false,
        .merges = kTable20Merges,
        .headers = kTable20Headers,
        .corner = "",
        .rowTitles = kTable20RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 21,
        .menuItem = "IIBLM1cicdvlard1",
        .caption = "II. BÖLMƏ. 1-ci cədvəl.  (ardı)",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫЫ. БЮЛМЯ. 1-ъи ъядвял.  Биринъи инстансийа мящкямясиндя бахыш (арды)",
        .columnCount = 21,
        .rowCount = 14,
        .width = 1355,
        .height = 450,
        .defaultColumnWidth = 50,
        .column0Width = 350,
        .column0AddsExtraWidth = false,
        .merges = kTable21Merges,
        .headers = kTable21Headers,
        .corner = "",
        .rowTitles = kTable21RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 22,
        .menuItem = "N2cicdvlApellyasiyainstansiyasmhkmsindbax1",
        .caption = "II. BÖLMƏ  2-ci cədvəl. Apellyasiya instansiyası  məhkəməsində baxış",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. 2-ъи ъядвял. Апеллйасийа инстансийасы  мящкямясиндя бахыш",
        .columnCount = 15,
        .rowCount = 15,
        .width = 1351,
        .height = 491,
        .defaultColumnWidth = 60,
        .column0Width = 480,
        .column0AddsExtraWidth = false,
        .merges = kTable22Merges,
        .headers = kTable22Headers,
        .corner = "",
        .rowTitles = kTable22RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 23,
        .menuItem = "N2cicdvlard1",
        .caption = "II. BÖLMƏ 2-ci cədvəl. (ardı)",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. 2-ъи ъядвял.   Апеллйасийа инстансийасы  мящкямясиндя бахыш  (арды )",
        .columnCount = 15,
        .rowCount = 10,
        .width = 1351,
        .height = 350,
        .defaultColumnWidth = 60,
        .column0Width = 500,
        .column0AddsExtraWidth = false,
        .merges = kTable23Merges,
        .headers = kTable23Headers,
        .corner = "",
        .rowTitles = kTable23RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 24,
        .menuItem = "IIBLM3ccdvlKassasiyavlavkassasiyaqaydasndabax1",
        .caption = "II. BÖLMƏ 3-cü cədvəl. Kassasiya və əlavə kassasiya qaydasında  baxış",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. 3-ъц ъядвял.   Кассасийа вя ялавя кассасийа гайдасында  бахыш",
        .columnCount = 7,
        .rowCount = 13,
        .width = 1335,
        .height = 400,
        .defaultColumnWidth = 96,
        .column0Width = 750,
        .column0AddsExtraWidth = false,
        .merges = kTable24Merges,
        .headers = kTable24Headers,
        .corner = "",
        .rowTitles = kTable24RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 25,
        .menuItem = "IIBLM4ccdvlProkurorunprotestlri1",
        .caption = "II. BÖLMƏ  4-cü cədvəl. Prokurorun protestləri",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫЫ. БЮЛМЯ.  4-ъц ъядвял.  Прокурорун протестляри",
        .columnCount = 9,
        .rowCount = 9,
        .width = 1235,
        .height = 220,
        .defaultColumnWidth = 90,
        .column0Width = 500,
        .column0AddsExtraWidth = false,
        .merges = kTable25Merges,
        .headers = kTable25Headers,
        .corner = "",
        .rowTitles = kTable25RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 26,
        .menuItem = "IIBLM5cicdvlHesabatdvrndmhkmdbaxlanprotestlrxslrl1",
        .caption = "II. BÖLMƏ 5-cı cədvəl. Hesabat dövründə məhkəmədə baxılan protestlər (şəxslərlə)",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫЫ. 5-ъи ъядвял. Щесабат дюврцндя мящкямядя бахылан протестляр (шяхслярля)",
        .columnCount = 9,
        .rowCount = 20,
        .width = 1315,
        .height = 625,
        .defaultColumnWidth = 100,
        .column0Width = 500,
        .column0AddsExtraWidth = false,
        .merges = kTable26Merges,
        .headers = kTable26Headers,
        .corner = "",
        .rowTitles = kTable26RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
    {
        .table = 27,
        .menuItem = "IIBLM6ccdvlProkurorunyenialmhallarlalaqdarrizlri1",
        .caption = "II. BÖLMƏ 6-ci cədvəl. Prokurorun yeni açılmış hallarla əlaqədar ərizələri",
        .formItem = "P1",
        .submenuItem = "",
        .title = "Forma P. ЫЫ. 6-ъы ъядвял. Прокурорун йени ачылмыш щалларла ялагядар яризяляри",
        .columnCount = 4,
        .rowCount = 5,
        .width = 1075,
        .height = 145,
        .defaultColumnWidth = 190,
        .column0Width = 500,
        .column0AddsExtraWidth = false,
        .merges = kTable27Merges,
        .headers = kTable27Headers,
        .corner = "",
        .rowTitles = kTable27RowTitles,
        .rowLabels = {},
        .columnLabels = {},
    },
};

}  // namespace

// Returns a span over the static array, which lives for the whole run. AllTableLayouts stores
// pointers into it, and FindViewLayout returns those pointers.
std::span<const ViewLayout> FormaPSection2Tables() { return kFormaPSection2; }

}  // namespace tervalo
