// A column click on 201 rows through the list control, against std::sort of the same
// strings. The click must also stay under one frame (16 ms).
#include "BenchTiming.h"
#include "listview/CFlatHeaderCtrl.h"
#include "listview/CKeywordListCtrl.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

QString RandomWords(QRandomGenerator& random) {
    static const char* const kWords[] = {"red",  "apple", "pie", "recipe", "best", "cheap",
                                         "near", "me",    "how", "to",     "buy",  "green"};
    QString text;
    const int count = 1 + static_cast<int>(random.bounded(4));
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += QLatin1String(kWords[random.bounded(static_cast<int>(std::size(kWords)))]);
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QRandomGenerator random(20261211);

    CKeywordListCtrl list;
    list.resize(400, 300);
    list.show();
    QList<QByteArray> keywords;
    for (int row = 0; row < 201; ++row) {
        const QString keyword = RandomWords(random);
        keywords << keyword.toUtf8();
        list.AppendRow(
            {QString::number(row + 1), keyword, QString::number(random.bounded(100000))});
    }

    CFlatHeaderCtrl* header = list.HeaderCtrl();
    constexpr int keyword = CKeywordListCtrl::Keyword;
    const QPoint heading(header->sectionViewportPosition(keyword) +
                             header->sectionSize(keyword) / 2,
                         header->height() / 2);
    // Each click toggles the direction, so every run sorts a list in the other order.
    const double click = MedianMicros(
        101, [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading); });
    const double baseline = MedianMicros(101, [&] {
        QList<QByteArray> copy = keywords;
        std::sort(copy.begin(), copy.end()); // unsigned byte order, as the list compares
    });
    ReportRatio("column click, 201 rows", click, baseline, "us");
    ReportUnder("column click, one frame", click, 16000);
    return 0;
}
