/*
 * Describes the main menu as a constant table. Each MenuEntry gives an item's name, caption,
 * parent submenu (by name), shortcut and starting flags. A submenu's row always comes before its
 * items, so a reader walking the table in order meets each parent before its children. The names
 * are the keys that the window's parts pass to MainMenu1's SetHandler, SetEnabled, SetVisible and
 * SetDefault. Captions keep the form's spacing, trailing spaces included.
 */
#pragma once
// The main menu as data: every item in menu order, submenus before their items.
#include <string_view>

namespace brannoc {

// One row per item. Every field is a view of a literal, so the table can stay constexpr.
struct MenuEntry {
  std::string_view name;
  std::string_view caption;
  std::string_view parent;    // "" = the menu bar
  bool isMenu;                // a submenu; otherwise a command
  // For example "F5" or "F11".
  std::string_view shortcut;  // in QKeySequence's portable text, "" = none
  bool visible;
  bool enabled;
  bool isDefault;             // drawn as the default item of its menu
  bool checked;               // shown ticked
  std::string_view hint;
};

// Starting states worth noting. The F11 and F12 mail items start hidden; Xsusildirm1Click shows
// them. The share item (F10) is the sending menu's default. Cdvl11 starts ticked. Umumigemleme1
// (F9) starts hidden. Nqliyyatpolisizrcml1 starts disabled.
inline constexpr MenuEntry kMenu[] = {
    {"Brannoc11", "Brannoc- 1            ", "", false, "", true, true, false, false, ""},
    {"Cdvl11", "Brannoc -2           ", "", false, "", true, true, false, true, ""},
    {"Hesabatnavtomatikgndrilmsi1", "Hesabatın  göndərilməsi        ", "", true, "", true, true, false, false, ""},
    {"Etiyatvasitilavtomatikgndrm1", "Ehtiyat vasitə ilə rayon (şəhər) prokurorluqlarından göndərmə", "Hesabatnavtomatikgndrilmsi1", false, "F11", false, true, false, false, ""},
    {"Mrkziaparatdanhesabatgndrmancaqaparatn1", "Hesabatın, prokurorluq orqanlarının vahid şəbəkəsindən göndərilməsi ", "Hesabatnavtomatikgndrilmsi1", false, "F12", false, true, false, false, "Şəbəkəyə qoşulmusunuzsa o zaman bu vasitədən əs as vasitə  kimi istifadə edir"},
    {"Prokuroluundaxilibksizrindngndrm1", "Prokuroluğun daxili şəbəkəsi üzərindən göndərmə", "Hesabatnavtomatikgndrilmsi1", false, "F10", true, true, true, false, ""},
    {"Yoxlama1", "Səhvlər  və əməliyyatlar       ", "", true, "", true, true, false, false, ""},
    {"Birbiryoxlama1", "Hesabatdakı  səhvləri göstər", "Yoxlama1", false, "F5", true, true, false, false, ""},
    {"Hamsnvvlkiaylamqayisel1", "Bütün hesabatlardakı səhvləri göstər", "Yoxlama1", false, "F3", true, true, false, false, ""},
    {"Umumigemleme1", "Respublika uzre bu cədvəli hazırla", "Yoxlama1", false, "F9", false, true, false, false, ""},
    {"Respublikazrbtnformalarcml1", "Respublika üzrə yekun formaları hazırla", "Yoxlama1", false, "", true, true, true, false, ""},
    {"Yekunformanyaddasaxla1", "Yekun formanı yadda saxla", "Yoxlama1", false, "", true, true, false, false, ""},
    {"Sahvlerigoster1", "Yadda saxlamayaraq çıxş", "Yoxlama1", false, "", true, true, false, false, ""},
    {"Nqliyyatpolisizrcml1", "Nəqliyyat polisi  üzrə cəmlə", "Yoxlama1", false, "", true, false, false, false, ""},
    {"Mrkziaparatzrcml1", "Mərkəzi aparat üzrə cəmlə", "Yoxlama1", false, "", true, true, false, false, ""},
    {"Xsusildirm1", "Məhdudiyyətləri yığışdır", "Yoxlama1", false, "F6", true, true, false, false, ""},
    {"Brannocforialarnnkompteryklnmsi1", " \"Brannoc\" formalarının kompüterə yüklənməsi ", "Yoxlama1", false, "", true, true, false, false, ""},
    {"Programhagginda1", "Çıxarışlar                 ", "", true, "", true, true, false, false, ""},
    {"N3", "Hazırki cədvəli MS WORD-a eksport elə", "Programhagginda1", false, "", true, true, false, false, ""},
    {"Xsusixar1", "Xüsusi çıxarış", "Programhagginda1", false, "", true, true, false, false, ""},
    {"Formalarapet1", "Formaları çap et ", "", true, "", true, true, false, false, ""},
    {"Exit1", "Forma 1-i  çap et       ", "Formalarapet1", false, "", true, true, false, false, ""},
    {"Print1", "Forma 2-ni  çap et ", "Formalarapet1", false, "", true, true, false, false, ""},
};

}  // namespace brannoc
