#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// The form in which two texts are compared when case and normalisation must not tell them
// apart: Unicode NFC, full case folding (the C and F mappings, without the Turkic ones),
// then NFC again. "Straße" and "STRASSE" meet; Turkish "kıl" and "kil" stay apart.
QString FoldForCompare(QStringView text);

// The same with the Turkic mappings, for Turkish and Azerbaijani: "I" folds to "ı" and "İ"
// to "i".
QString FoldForCompareTurkic(QStringView text);

} // namespace platform
