/*
 * Builds the entries of the Language and Region boxes, matches typed text to an entry, and formats
 * a chosen locale's codes for the menu. Languages come from the app's language table in its order.
 * Regions are the two-letter countries Qt knows, named in the chosen language where Qt has a
 * locale for that pair and sorted by that language's collation. Both lists start with a "Service
 * default" entry whose code is empty.
 */
#include "app/LocaleChoices.h"

#include "res/Languages.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace app {

namespace {

const QString kServiceDefault = QStringLiteral("Service default");

// Codes Qt gives groups of countries, which the service takes for none.
bool IsCountryCode(const QString& code) {
    static const QStringList kGroups{"EU", "EZ", "UN", "QO"};
    // Only two ASCII capital letters pass, minus the listed group codes; any other code Qt returns
    // is skipped.
    return code.size() == 2 && code[0].isUpper() && code[1].isUpper() && code[0].unicode() < 0x80 &&
           code[1].unicode() < 0x80 && !kGroups.contains(code);
}

QString NameOf(const LocaleChoice& choice) {
    // "Deutschland (DE)" is named "Deutschland".
    const qsizetype bracket = choice.text.lastIndexOf(QStringLiteral(" ("));
    // A text without " (" is returned whole.
    return bracket < 0 ? choice.text : choice.text.first(bracket);
}

} // namespace

QList<LocaleChoice> LanguageChoices() {
    QList<LocaleChoice> choices{{QString(), kServiceDefault}};
    for (const res::Language& language : res::Languages()) {
        const QString code = QString::fromLatin1(language.code);
        choices.append(
            {code, QStringLiteral("%1 (%2)").arg(QString::fromUtf8(language.ownName), code)});
    }
    return choices;
}

QList<LocaleChoice> RegionChoices(const QString& language) {
    // Only the part before the first "-" is looked up, so "pt-BR" reads as "pt"; an empty code,
    // the service default, names the regions in English.
    const QLocale::Language named = language.isEmpty()
                                        ? QLocale::English
                                        : QLocale::codeToLanguage(language.section(u'-', 0, 0));
    QList<LocaleChoice> countries;
    for (int value = QLocale::AnyTerritory + 1; value <= QLocale::LastTerritory; ++value) {
        const auto territory = static_cast<QLocale::Territory>(value);
        const QString code = QLocale::territoryToCode(territory);
        if (!IsCountryCode(code))
            continue;
        // Qt names a country in a language only where it has that language's locale for it.
        const QLocale locale(named, territory);
        // QLocale falls back to another language or territory when it has no such locale; in that
        // case the English territory name is used.
        const QString name = locale.language() == named && locale.territory() == territory
                                 ? locale.nativeTerritoryName()
                                 : QLocale::territoryToString(territory);
        countries.append({code, QStringLiteral("%1 (%2)").arg(name, code)});
    }
    QCollator collator{QLocale(named)};
    std::sort(countries.begin(), countries.end(),
              [&collator](const LocaleChoice& a, const LocaleChoice& b) {
                  return collator.compare(a.text, b.text) < 0;
              });
    // Added after sorting, so the default stays first.
    countries.prepend({QString(), kServiceDefault});
    return countries;
}

int MatchChoice(const QList<LocaleChoice>& choices, const QString& typed) {
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return -1;
    // Exact matches win over prefixes in any entry: typed "de" picks the entry coded de even when
    // an earlier entry's name starts with "De". An empty code never matches, so the default entry
    // is found only by its text.
    for (int i = 0; i < choices.size(); ++i) {
        const LocaleChoice& choice = choices[i];
        if (choice.text.compare(wanted, Qt::CaseInsensitive) == 0 ||
            (!choice.code.isEmpty() && choice.code.compare(wanted, Qt::CaseInsensitive) == 0))
            return i;
    }
    for (int i = 0; i < choices.size(); ++i) {
        if (NameOf(choices[i]).startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int MatchRegionChoice(const QList<LocaleChoice>& choices, const QString& typed) {
    // Only an exact "UK" (in any case, once trimmed) is redirected; with no GB entry it falls
    // through to the ordinary match.
    if (typed.trimmed().compare(u"UK", Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < choices.size(); ++i) {
            if (choices[i].code == u"GB")
                return i;
        }
    }
    return MatchChoice(choices, typed);
}

QString LocaleCodes(const lookup::QueryLocale& locale) {
    QStringList parts;
    // Language comes before region, and empty parts are skipped so no stray comma appears.
    for (const QString& code : {locale.language, locale.region}) {
        if (!code.isEmpty())
            parts.append(code);
    }
    return parts.join(QStringLiteral(", "));
}

QString LocaleMenuCaption(const lookup::QueryLocale& locale) {
    const QString codes = LocaleCodes(locale);
    if (codes.isEmpty())
        return QStringLiteral("Language and Region...");
    return QStringLiteral("Language and Region: %1...").arg(codes);
}

} // namespace app
