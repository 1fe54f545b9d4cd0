// The main window while an expansion runs: the longest time its thread went without
// running the event loop (no paint, no key), from Expand Search to the filled list, and
// from Cancel to the window being free again. Against the local server answering each of
// the 60 requests after 30 ms; one frame (16 ms) is the goal for a stall, and 100 ms, what
// a person takes as at once, for the time Cancel takes.
#include "BenchTiming.h"
#include "app/CExpandProgressDlg.h"
#include "app/CKeywordsDlg.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CLookupThread.h"
#include "res/ResourceIds.h"
#include "support/ExpansionReplies.h"
#include "support/FakePrompts.h"
#include "support/LocalSuggestionServer.h"
#include "support/StallWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kAnswerDelayMs = 30;
constexpr double kFrameMicros = 16000;
constexpr double kAtOnceMicros = 100000;

void WaitUntil(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool Idle(const CKeywordsDlg& dialog) {
    return !dialog.Expansion() && !dialog.IsBusy() && CLookupThread::RunningCount() == 0;
}

void Expand(CKeywordsDlg& dialog) {
    dialog.KeywordField()->setText(QStringLiteral("red apple"));
    if (!dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)))
        std::exit(1);
}

// The longest stall, in microseconds, of one expansion run to its end.
double LongestStallOfARun(CKeywordsDlg& dialog) {
    StallWatch stalls(1);
    Expand(dialog);
    WaitUntil([&] { return Idle(dialog); });
    if (dialog.Results()->rowCount() == 0) {
        std::fprintf(stderr, "the expansion found nothing\n");
        std::exit(1);
    }
    return static_cast<double>(stalls.Longest()) * 1000;
}

// From Cancel, with an answer in flight, to the window free for the next command: the
// longest stall in that time, and the time itself.
std::pair<double, double> CancelOfARun(CKeywordsDlg& dialog, LocalSuggestionServer& server) {
    const qsizetype asked = server.RequestCount();
    Expand(dialog);
    WaitUntil([&] { return server.RequestCount() >= asked + 3; });
    CExpandProgressDlg* progress = dialog.ExpansionProgress();
    if (!progress)
        std::exit(1);
    StallWatch stalls(1);
    QElapsedTimer clock;
    clock.start();
    progress->CancelButton()->click();
    WaitUntil([&] { return !dialog.Expansion() && !dialog.IsBusy(); });
    const double micros = clock.nsecsElapsed() / 1000.0;
    return {static_cast<double>(stalls.Longest()) * 1000, micros};
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder(kAnswerDelayMs));

    CKeywordsDlg dialog;
    dialog.SetPrompts(std::make_unique<FakePrompts>(std::make_shared<PromptLog>()));
    dialog.SetServiceBase(server.BaseAddress());
    dialog.SetExpansionPacing(0ms);
    dialog.show();

    LongestStallOfARun(dialog); // warm up
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run)
        runs.push_back(LongestStallOfARun(dialog));
    ReportUnder("longest stall, expansion of 60", Median(runs), kFrameMicros);

    server.SetResponder(TypicalExpansionResponder(200));
    std::vector<double> cancelStalls, cancelTimes;
    for (int run = 0; run < 5; ++run) {
        const auto [stall, micros] = CancelOfARun(dialog, server);
        cancelStalls.push_back(stall);
        cancelTimes.push_back(micros);
        WaitUntil([&] { return Idle(dialog); });
    }
    ReportUnder("longest stall, Cancel to free", Median(cancelStalls), kFrameMicros);
    ReportUnder("Cancel to free window", Median(cancelTimes), kAtOnceMicros);
    return 0;
}
