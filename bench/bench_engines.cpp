// An expansion of 60 requests on all three web engines against one on Google alone, each
// engine's stand-in answering every request after 50 ms, the pacing set to 0: the engines
// run side by side, so all three should take about as long as one.
#include "BenchTiming.h"
#include "ExpansionRun.h"
#include "lookup/CExpandThread.h"
#include "lookup/ExpansionPlan.h"
#include "support/ExpansionReplies.h"
#include "support/LocalSuggestionServer.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kAnswerDelayMs = 50;
constexpr int kRuns = 3;

// Wall time of one whole expansion on the source's engines, each at its own stand-in.
double OneExpansion(const QStringList& plan, lookup::SuggestionSource source) {
    std::array<std::unique_ptr<LocalSuggestionServer>, lookup::kEngineCount> servers;
    lookup::ServiceBases bases;
    for (int engine = 0; engine < lookup::kEngineCount; ++engine) {
        auto& server = servers[static_cast<std::size_t>(engine)];
        server = std::make_unique<LocalSuggestionServer>(
            LocalSuggestionServer::Options{.keepAlive = true});
        if (lookup::Engine(engine) == lookup::Engine::Google)
            server->SetResponder(TypicalExpansionResponder(kAnswerDelayMs));
        else
            server->SetResponder([](const ReceivedRequest& request, int) {
                return OpenSearchExpansionAnswer(request, kAnswerDelayMs);
            });
        bases[lookup::Engine(engine)] = server->BaseAddress();
    }
    return TimeExpansion(
        [&](CExpandThread::Host host) {
            return new CExpandThread(std::move(host), plan, bases, 0ms, {{}, {}, source});
        },
        plan.size() * static_cast<qsizetype>(lookup::EnginesOf(source).size()));
}

double Median(const QStringList& plan, lookup::SuggestionSource source) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(OneExpansion(plan, source));
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList plan =
        lookup::BuildExpansionPlan(QStringLiteral("red apple"), lookup::WordListsFor("en"));
    OneExpansion(plan.mid(0, 5), lookup::SuggestionSource::AllWeb); // warm up
    const double one = Median(plan, lookup::SuggestionSource::Web);
    const double all = Median(plan, lookup::SuggestionSource::AllWeb);
    ReportRatio("expansion, 3 engines vs 1 (50 ms)", all, one, "ms", 1.2);
    return 0;
}
