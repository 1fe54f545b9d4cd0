/*
 * Reads an OpenSearch suggestion answer, a JSON array whose second element is the list of phrases,
 * into a SuggestionTable. Anything else returns false and leaves the table unchanged; otherwise up
 * to kSlotCount cleaned phrases are stored and count is set.
 */
#include "lookup/OpenSearchAnswer.h"

#include "lookup/AnswerText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace lookup {

bool ParseOpenSearchAnswer(const QByteArray& answer, SuggestionTable& table) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray outer = document.array();
    // The answer ["kw", ["a", "b"]] stores "a" and "b" with count 2.
    if (outer.size() < 2 || !outer.at(1).isArray())
        return false;
    const QJsonArray phrases = outer.at(1).toArray();
    // Looked at whole first: a list with one thing that is not a phrase is not an answer.
    for (const QJsonValue& phrase : phrases) {
        if (!phrase.isString())
            return false;
    }
    int stored = 0;
    for (const QJsonValue& phrase : phrases) {
        if (stored == SuggestionTable::kSlotCount)
            break;
        QByteArray text = phrase.toString().toUtf8();
        BlankControlCharacters(text);
        text = text.trimmed();
        // A phrase that is only blanks or control characters takes no slot.
        if (text.isEmpty())
            continue;
        table.suggestions[stored++] = std::move(text);
    }
    // Only the first `stored` slots are written; slots past count keep what they held.
    table.count = stored;
    return true;
}

} // namespace lookup
