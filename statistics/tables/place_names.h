#pragma once
// The places the forms name that are the organisation's own: the regional cities whose
// courts the Forma P tables list, the autonomous republic and the short name of the
// anti-corruption directorate. The layout texts do not spell them: they hold a token
// ("{city1}" .. "{city5}", "{republic}", "{directorate}") that ExpandPlaceNames replaces
// by the name kept in the one table of place_names.cpp. An organisation that uses other
// names changes that table and nothing else.
#include <span>
#include <string>
#include <string_view>

namespace tervalo {

struct PlaceName {
  std::string_view token;  // as it stands in the layout texts, braces included
  std::string_view name;   // Windows-1251 letters, as the forms' font draws them
};

// Every place name, in token order: cities 1 to 5, the republic, the directorate.
std::span<const PlaceName> PlaceNames();

// The text with each known token replaced by its name. Anything else, an unknown
// token included, is kept as it is. Every reader that shows, prints or exports a
// layout text (title, corner, header text, row title) goes through this.
std::string ExpandPlaceNames(std::string_view text);

}  // namespace tervalo
