/*
 * Describes the main menu as constant data. kTopMenu gives the bar entries in display order. Each
 * kCommands entry names its parent by a kTopMenu name, or by "" for the bar itself, along with its
 * shortcut and initial state. N1EMformasnapet1 and Exit1 appear in both arrays with the same
 * caption: they are bar entries that act as commands themselves. Captions keep their trailing
 * blanks as given.
 */
#pragma once
// The main menu as data: its top-level entries in order and every command item that
// is not a table view (those come with the table layouts).
#include <string_view>

namespace tervalo {

// One entry on the menu bar. name is the key that command parents refer to, and caption is the
// displayed text.
struct TopMenuEntry {
  std::string_view name;
  std::string_view caption;
};

// One command item. name is the key used to look it up and trigger it.
struct CommandEntry {
  std::string_view name;
  std::string_view caption;
  std::string_view parent;    // "" = the menu bar
  std::string_view shortcut;  // in QKeySequence's portable text, "" = none
  // The initial states. The first two items are hidden but still carry shortcuts F11 and F12.
  // Umumigemleme1 and Arxivitmizl1 start disabled.
  bool visible;
  bool enabled;
  // True for OneDrive1, Forma1EMden1 and Respublikazrbtnformalarcml1 only.
  bool isDefault;
};


// The order here is the bar's order.
inline constexpr TopMenuEntry kTopMenu[] = {
    {"Forma1EM1", "Forma- 1-EM          "},
    {"N2E1", "Forma  2-E            "},
    {"N1E1", "Forma  1-E           "},
    {"P1", "Forma  P             "},
    {"Hesabatnavtomatikgndrilmsi1", "Hesabatın  göndərilməsi        "},
    {"Programhagginda1", "Çıxarışlar            "},
    {"Yoxlama1", "Səhvlər  və əməliyyatlar       "},
    {"N1EMformasnapet1", "1EM formasını çap et           "},
    {"Exit1", "Cıxış          "},
};

// Items under one parent keep this order within their submenu.
inline constexpr CommandEntry kCommands[] = {
    {"Etiyatvasitilavtomatikgndrm1", "Ehtiyat vasitə ilə rayon (şəhər) prokurorluqlarından göndərmə", "Hesabatnavtomatikgndrilmsi1", "F11", false, true, false},
    {"Mrkziaparatdanhesabatgndrmancaqaparatn1", "Hesabatın, prokurorluq orqanlarının vahid şəbəkəsindən göndərilməsi ", "Hesabatnavtomatikgndrilmsi1", "F12", false, true, false},
    {"OneDrive1", "Şəbəkə üzərindən hesabatın dərhal göndərilməsi", "Hesabatnavtomatikgndrilmsi1", "F10", true, true, true},
    {"Istifadegaydalari1", "Forma P-dən", "Programhagginda1", "", true, true, false},
    {"Gondermegaydasi1", "Forma 1E-dən", "Programhagginda1", "", true, true, false},
    {"Forma2Eden1", "Forma 2E-dən", "Programhagginda1", "", true, true, false},
    {"Forma1EMden1", "Forma 1EM-dən- Əlavə istintaq ....", "Programhagginda1", "", true, true, true},
    {"N2", "Ziyan və ödəmə faylını hazırla", "Programhagginda1", "", true, true, false},
    {"N3", "Hazırki cədvəli MS WORD-a eksport elə", "Programhagginda1", "", true, true, false},
    {"Brannoc20161", "Brannoc 2022", "Programhagginda1", "", true, true, false},
    {"N6aylqlamqayisdxsusixar1", "İlliklə 6 aylığın müqayisəsi", "Programhagginda1", "", true, true, false},
    {"Birbiryoxlama1", "Hesabatdakı  səhvləri göstər", "Yoxlama1", "F5", true, true, false},
    {"Hamsnvvlkiaylamqayisel1", "Bütün hesabatlardakı səhvləri göstər", "Yoxlama1", "", true, true, false},
    {"Umumigemleme1", "Respublika uzre 1-EM cədvəli hazırla", "Yoxlama1", "F9", true, false, false},
    {"Respublikazrbtnformalarcml1", "Respublika üzrə bütün formaları hazırla", "Yoxlama1", "", true, true, true},
    {"Orvesthrprokurorluuzr1", "Orvest şəhər prokurorluğu üzrə", "Yoxlama1", "", true, true, false},
    {"MarApcelmele1", "Mər. Ap.  üzrə formaları hazırla", "Yoxlama1", "", true, true, false},
    {"N6ayliqlamugayise1", "6 ayliqla mugayise", "Yoxlama1", "", true, true, false},
    {"Hazrktaygstr1", "Hazırkı ayı göstər", "Yoxlama1", "F7", true, true, false},
    {"Arxivitmizl1", "Arxivi təmizlə", "Yoxlama1", "", true, false, false},
    {"vvlkiaygstr1", "Əvvəlki ayı göstər", "Yoxlama1", "F8", true, true, false},
    {"Yekunformanyaddasaxla1", "Yekun formanı yadda saxla", "Yoxlama1", "", true, true, false},
    {"Sahvlerigoster1", "Yadda saxlamayaraq çıxş", "Yoxlama1", "", true, true, false},
    {"Shvixanalarhazrkiformadagstr1", "Xüsusi şərtlər", "Yoxlama1", "Ctrl+F6", true, true, false},
    {"Xsusixar1", "Xüsusi çıxarış", "Yoxlama1", "Ctrl+F3", true, true, false},
    {"Xususichixarish6ayliglamugayisede1", "Xususi chixarish 6 ayligla mugayisede ", "Yoxlama1", "Ctrl+F2", true, true, false},
    {"Ancaqhazrkiaygstrartmsz1", "Ancaq hazırki ayı göstər (artımsız)", "Yoxlama1", "F2", true, true, false},
    {"WIDEscreenformat1", "WIDE screen format", "Yoxlama1", "Shift+Ins", true, true, false},
    {"WIDEscreen1", "WIDE screen --", "Yoxlama1", "Ins", true, true, false},
    {"N1EMformasnapet1", "1EM formasını çap et           ", "", "", true, true, false},
    {"Exit1", "Cıxış          ", "", "", true, true, false},
};

}  // namespace tervalo
