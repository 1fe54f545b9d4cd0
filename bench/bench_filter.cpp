// Typing in the filter bar over an expanded list: one more character must show the new
// rows within one frame (16 ms) at 1,000 rows, an expansion's most, and take no more than
// ten times that figure at 10,000 rows: hiding rows must stay linear. The list's topics,
// found again after a row changed, and the Topic box filled with them stay within that frame
// too at 1,000 rows.
#include "BenchTiming.h"
#include "app/CKeywordsDlg.h"
#include "controls/CFilterBar.h"
#include "listview/CKeywordListCtrl.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableWidgetItem>

namespace {

QString Phrase(QRandomGenerator& random) {
    static const char* const kWords[] = {
        "red",  "apple", "pie",      "recipe", "best",  "cheap",     "near",  "me",
        "how",  "to",    "grow",     "tree",   "vs",    "green",     "for",   "dogs",
        "what", "is",    "calories", "juice",  "price", "nutrition", "facts", "variety"};
    QString text = QStringLiteral("red apple");
    const int count = 1 + static_cast<int>(random.bounded(3));
    for (int i = 0; i < count; ++i)
        text += u' ' + QLatin1String(kWords[random.bounded(static_cast<int>(std::size(kWords)))]);
    return text;
}

// The shown window with rows of random phrases and its filter bar open; its filter field.
QLineEdit& FillWithFilterBar(CKeywordsDlg& dialog, int rows, quint32 seed) {
    QRandomGenerator random(seed);
    dialog.show();
    QList<QStringList> texts;
    for (int row = 0; row < rows; ++row)
        texts.append({QString::number(row + 1), Phrase(random), QString()});
    dialog.Results()->AppendRows(texts);
    dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0));
    return *dialog.FilterBar()->Field();
}

// The median time of one keystroke that changes which rows are shown, the repaint included.
double Keystroke(int rows) {
    CKeywordsDlg dialog;
    QLineEdit& field = FillWithFilterBar(dialog, rows, 20261212);
    QApplication::processEvents();
    // "p" shows the rows with pie, price and apple; "pi" only pie.
    bool longer = false;
    return MedianMicros(41, [&] {
        longer = !longer;
        field.setText(longer ? QStringLiteral("pi") : QStringLiteral("p"));
        QApplication::processEvents();
    });
}

// The median time of finding the topics of a changed list and filling the Topic box, the
// rows shown again and the repaint included.
double TopicBox(int rows) {
    CKeywordsDlg dialog;
    QLineEdit& field = FillWithFilterBar(dialog, rows, 20261213);
    QTableWidgetItem& changed = *dialog.Results()->item(0, CKeywordListCtrl::Keyword);
    QApplication::processEvents();
    bool other = false;
    return MedianMicros(41, [&] {
        other = !other;
        changed.setText(other ? QStringLiteral("red apple pie recipe")
                              : QStringLiteral("red apple"));
        field.setText(other ? QStringLiteral("red") : QString());
        QApplication::processEvents();
    });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double thousand = Keystroke(1000);
    const double tenThousand = Keystroke(10000);
    ReportRatio("filter keystroke, 1,000 rows", thousand, 16000.0, "us", 1.0);
    ReportRatio("filter keystroke, 10,000 vs 1,000", tenThousand, thousand, "us", 10.0);
    ReportRatio("topic box, 1,000 rows", TopicBox(1000), 16000.0, "us", 1.0);
    return 0;
}
