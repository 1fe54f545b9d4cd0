#include "platform/TextFold.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace platform {

namespace {

// Qt folds one character to one; full folding can grow a text ("ß" becomes "ss").
QString FullCaseFold(const QString& text, uint32_t options) {
    if (text.isEmpty())
        return text;
    QString folded(text.size() + 8, Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()),
                                             static_cast<int32_t>(folded.size()),
                                             reinterpret_cast<const UChar*>(text.utf16()),
                                             static_cast<int32_t>(text.size()), options, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            folded.resize(length);
            continue;
        }
        if (U_FAILURE(status))
            return text.toCaseFolded(); // cannot happen for valid arguments; simple folding
        folded.resize(length);
        return folded;
    }
    return text.toCaseFolded();
}

// Folding ASCII is lowering A to Z ("I" to "ı" in the Turkic form), and no normalisation
// changes it: most phrases need no round through ICU.
QString Fold(QStringView text, bool turkic) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        return FullCaseFold(text.toString().normalized(QString::NormalizationForm_C),
                            turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT)
            .normalized(QString::NormalizationForm_C);
    }
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        folded[i] = c == u'I' && turkic      ? QChar(0x0131)
                    : c >= u'A' && c <= u'Z' ? QChar(static_cast<char16_t>(c + (u'a' - u'A')))
                                             : QChar(c);
    }
    return folded;
}

} // namespace

QString FoldForCompare(QStringView text) {
    return Fold(text, false);
}

QString FoldForCompareTurkic(QStringView text) {
    return Fold(text, true);
}

} // namespace platform
