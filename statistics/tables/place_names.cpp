#include "statistics/tables/place_names.h"

namespace tervalo {
namespace {

// The names, in the letters of the forms' font (drawn as in the comments). The
// serious-crimes courts sit in cities 1 to 4, the appeal courts in cities 5, 2, 3 and 4;
// the capital's courts are written into the texts themselves.
constexpr PlaceName kPlaceNames[] = {
    {"{city1}", "Талмиран"},     // Talmiran
    {"{city2}", "Горвена"},      // Qorvena
    {"{city3}", "Сцлвяр"},       // Sülvər
    {"{city4}", "Мярвадин"},     // Mərvadin
    {"{city5}", "Келдяшин"},     // Keldəşin
    {"{republic}", "Зялвир"},    // Zəlvir, the autonomous republic
    {"{directorate}", "КЯИ"},    // KƏİ, the anti-corruption directorate
};

}  // namespace

std::span<const PlaceName> PlaceNames() { return kPlaceNames; }

std::string ExpandPlaceNames(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('{', pos);
    if (open == std::string_view::npos) break;
    out.append(text, pos, open - pos);
    const PlaceName* match = nullptr;
    for (const PlaceName& place : kPlaceNames)
      if (text.substr(open, place.token.size()) == place.token) match = &place;
    if (match != nullptr) {
      out.append(match->name);
      pos = open + match->token.size();
    } else {
      out.push_back('{');
      pos = open + 1;
    }
  }
  out.append(text, pos);
  return out;
}

}  // namespace tervalo
