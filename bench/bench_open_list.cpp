// Opening a 10,000-row keyword list: the window's time from the file to the filled,
// grouped and filtered list must stay under 100 ms, and the memory the opening takes at
// its peak within twice what the filled list keeps.
#include "BenchTiming.h"
#include "app/CKeywordsDlg.h"
#include "controls/CFilterBar.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/KeywordListFile.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Any question the window asks means the file did not open as it should.
class NoPrompts : public IUserPrompts {
public:
    void ShowMessage(QWidget*, const QString& text, Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
    bool ConfirmReplace(QWidget*, const QString&) override { return false; }
    QString AskSavePath(QWidget*, const QString&, const QStringList&, QString*) override {
        return {};
    }
    QString AskOpenPath(QWidget*, const QString&, const QStringList&) override { return {}; }
};

// A search console's queries: 10,000 distinct phrases with impressions.
QByteArray QueriesCsv() {
    static const char* const kWords[] = {
        "red",  "apple", "pie",      "recipe", "best",  "cheap",     "near",  "me",
        "how",  "to",    "grow",     "tree",   "vs",    "green",     "for",   "dogs",
        "what", "is",    "calories", "juice",  "price", "nutrition", "facts", "variety"};
    QRandomGenerator random(20261213);
    QByteArray csv("Top queries,Clicks,Impressions,CTR,Position\r\n");
    for (int row = 0; row < lookup::kMostListRows; ++row) {
        QByteArray phrase("apple");
        const int count = 1 + static_cast<int>(random.bounded(4));
        for (int i = 0; i < count; ++i)
            phrase += ' ' + QByteArray(kWords[random.bounded(static_cast<int>(std::size(kWords)))]);
        phrase += ' ' + QByteArray::number(row);
        csv += phrase + ',' + QByteArray::number(random.bounded(100)) + ",\"" +
               QLocale(QLocale::English).toString(random.bounded(200000)).toUtf8() +
               "\",1.5%,4.2\r\n";
    }
    return csv;
}

// Resident memory in kB: now, and the peak since the last ResetPeak.
long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                .trimmed()
                .split(' ')[0]
                .toLong();
    }
    return -1;
}

// The median CPU time of the calling thread over runs of work, in microseconds: on a
// machine that others load, what the window itself spent.
double MedianCpuMicros(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        timespec start{};
        timespec stop{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &stop);
        times.push_back(static_cast<double>(stop.tv_sec - start.tv_sec) * 1e6 +
                        static_cast<double>(stop.tv_nsec - start.tv_nsec) / 1e3);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Queries.csv"));
    const QByteArray bytes = QueriesCsv();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }

    CKeywordsDlg dialog;
    dialog.SetPrompts(std::make_unique<NoPrompts>());
    dialog.show();
    dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0));
    dialog.FilterBar()->Field()->setText(QStringLiteral("-dogs"));
    QApplication::processEvents();

    // Memory first, in a window whose list has never held rows.
    ResetPeak();
    const long before = StatusKb("VmRSS:");
    dialog.OpenList(path);
    QApplication::processEvents();
    const long peak = StatusKb("VmHWM:");
    const long after = StatusKb("VmRSS:");
    if (dialog.Results()->rowCount() != lookup::kMostListRows)
        return 1;
    // --once: one more opening and no timing, for a profiler
    // (valgrind --tool=callgrind --toggle-collect='CKeywordsDlg::OpenList*').
    if (QCoreApplication::arguments().contains(QStringLiteral("--once"))) {
        dialog.OpenList(path);
        QApplication::processEvents();
        return dialog.Results()->rowCount() == lookup::kMostListRows ? 0 : 1;
    }

    const double reader = MedianMicros(11, [&] {
        const lookup::KeywordListFile file = lookup::ReadKeywordList(bytes, path);
        if (file.rows.size() != lookup::kMostListRows)
            std::exit(1);
    });
    const double window = MedianMicros(11, [&] {
        dialog.OpenList(path);
        QApplication::processEvents();
    });
    const double windowCpu = MedianCpuMicros(11, [&] {
        dialog.OpenList(path);
        QApplication::processEvents();
    });
    ReportUnder("read a 10,000-row CSV", reader, 100000);
    ReportUnder("open a 10,000-row CSV in the list", window, 100000);
    std::printf("%-34s %12.3f ms  (the window thread's CPU time, for a loaded machine)\n",
                "open a 10,000-row CSV, CPU", windowCpu / 1000);
    if (before > 0 && peak > 0 && after > before)
        ReportRatio("open list: peak vs the list's memory", static_cast<double>(peak - before),
                    static_cast<double>(after - before), "kB", 2.0);
    else
        std::printf("open list memory: not measured (no /proc)\n");
    return 0;
}
