#pragma once

#include "lookup/SuggestionTable.h"

#include <QByteArray>

namespace lookup {

// Reads an OpenSearch suggestion answer (Bing's, DuckDuckGo's): a JSON array whose second
// element is the array of phrases, ["heat pump",["heat pump cost","heat pump vs furnace"]].
// Stores at most SuggestionTable::kSlotCount phrases in table (which must be empty on
// entry), with control characters blanked, trimmed, the empty ones dropped; no counts.
// False, with table left empty, for anything else: not JSON, an object, a second element
// that is not an array of strings.
bool ParseOpenSearchAnswer(const QByteArray& answer, SuggestionTable& table);

} // namespace lookup
