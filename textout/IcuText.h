#pragma once

#include <QString>
#include <QStringView>

#include <unicode/locid.h>
#include <unicode/unistr.h>

// Qt's and ICU's strings are both UTF-16: each hands the other its buffer as it is.
namespace textout::icutext {

inline icu::UnicodeString ToIcu(QStringView text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

inline QString FromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The ICU locale of a language tag; the root locale where ICU knows none.
inline icu::Locale LocaleOf(const QString& language) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(language.toStdString(), status);
    if (U_FAILURE(status) || locale.isBogus())
        return icu::Locale::getRoot();
    return locale;
}

} // namespace textout::icutext
