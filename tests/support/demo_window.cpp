// Orvalis against a local stand-in for the suggestion service, for by-eye checks and
// screenshots where the real service cannot be reached. A search for the keyword itself
// answers with a realistic list with counts; every other request of an expansion gets
// phrases made from what it asked, without counts, as today's service sends them.
//     orvalis_demo "red apple"            types the keyword and searches at start
//     orvalis_demo --expand "red apple"   types it and expands it, a second after start
//     orvalis_demo --language "red apple" types it and opens Language and Region
//     orvalis_demo --outline "red apple"  expands it, then makes its Markdown outline
//     orvalis_demo --grow "red apple"     expands it, then expands the phrase of row 4 and
//                                         scrolls to the rows that brought
//     orvalis_demo --open FILE            opens a keyword list file, as Open List does
//     orvalis_demo --open-outline FILE    opens it, then makes its Markdown outline
#include "app/CKeywordsApp.h"
#include "app/CKeywordsDlg.h"
#include "listview/CKeywordListCtrl.h"
#include "res/ResourceIds.h"
#include "support/LocalSuggestionServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <memory>

using namespace std::chrono_literals;

namespace {

QByteArray SampleAnswer() {
    return MakeSuggestionAnswer({
        {"red apple", "1200000"},
        {"red apple cafe", "893000"},
        {"red apple nails", "721000"},
        {"red apple pie recipe", "405000"},
        {"red apple calories", "263000"},
        {"red apple varieties", "180000"},
        {"red apple &amp; green apple", "95400"},
        {"red apple salon", "66100"},
        {"red apple farm", "40500"},
        {"red apple boutique", "22200"},
    });
}

// Words the service completes a trailing letter or digit with, as it would complete
// "red apple b" to "red apple benefits".
const char* const kCompletions[] = {
    "benefits", "boutique",  "bakery",   "calories", "cider",   "crumble",       "dessert",
    "diet",     "extract",   "emoji",    "farm",     "facts",   "growing",       "gift",
    "health",   "harvest",   "images",   "icon",     "juice",   "jam",           "kitchen",
    "kids",     "leaves",    "logo",     "meaning",  "muffins", "nails",         "nutrition",
    "orchard",  "oil",       "pie",      "price",    "quiz",    "recipe",        "restaurant",
    "salad",    "seeds",     "tree",     "tart",     "uses",    "vinegar",       "varieties",
    "wine",     "wallpaper", "yogurt",   "zest",     "1 kg",    "2 ingredients", "3 ways",
    "5 facts",  "7 days",    "9 months",
};

// What the service might say to an expansion's request: a few phrases of its own and a few
// that many requests share, so that the ranking has something to rank.
QByteArray ExpansionAnswer(const QString& asked, int index) {
    static const char* const kOwn[] = {"",          " recipe", " near me", " price",
                                       " benefits", " images", " tree",    " meaning"};
    static const char* const kShared[] = {"red apple nails", "red apple cafe", "red apple pie",
                                          "red apple calories", "red apple farm"};
    QByteArray answer = kAnswerHead;
    const QString last = asked.section(u' ', -1);
    if (last.size() == 1 && last.front().isLetterOrNumber()) {
        // A letter or digit is completed, never repeated.
        const QByteArray stem = asked.chopped(1).toUtf8();
        for (const char* word : kCompletions) {
            if (word[0] == last.front().toLatin1())
                answer += CountlessEntry(stem + word);
        }
    } else {
        for (int i = 0; i < 6; ++i)
            answer += CountlessEntry(asked.toUtf8() + kOwn[(index + i) % 8]);
    }
    for (int i = 0; i <= index % 5; ++i)
        answer += CountlessEntry(kShared[i]);
    return answer + kAnswerTail;
}

// The same phrases in Bing's and DuckDuckGo's OpenSearch form, the engine's word added to
// one of them so that each engine finds a phrase the others do not.
QByteArray OpenSearchAnswer(const QString& asked, const QByteArray& xml, const QString& engine) {
    static const QRegularExpression kPhrase(QStringLiteral("data=\"([^\"]*)\""));
    QJsonArray phrases;
    for (const QRegularExpressionMatch& match : kPhrase.globalMatch(QString::fromUtf8(xml)))
        phrases.append(match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    phrases.append(asked + u' ' + engine);
    return QJsonDocument(QJsonArray{asked, phrases}).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<LocalSuggestionServer> server;
    // Bing and DuckDuckGo have stand-ins too: no choice in the demo reaches the internet.
    std::unique_ptr<LocalSuggestionServer> bing;
    std::unique_ptr<LocalSuggestionServer> duckDuckGo;
    const bool expand = argc > 2 && std::strcmp(argv[1], "--expand") == 0;
    const bool language = argc > 2 && std::strcmp(argv[1], "--language") == 0;
    const bool outline = argc > 2 && std::strcmp(argv[1], "--outline") == 0;
    const bool grow = argc > 2 && std::strcmp(argv[1], "--grow") == 0;
    const bool open = argc > 2 && std::strcmp(argv[1], "--open") == 0;
    const bool openOutline = argc > 2 && std::strcmp(argv[1], "--open-outline") == 0;
    const bool option = expand || language || outline || grow || open || openOutline;
    const QString keyword = argc > 1 ? QString::fromLocal8Bit(argv[option ? 2 : 1]) : QString();
    return RunOrvalis(1, argv, [&](CKeywordsDlg& dialog) {
        server = std::make_unique<LocalSuggestionServer>(
            LocalSuggestionServer::Options{.keepAlive = true});
        server->SetResponder([keyword](const ReceivedRequest& request, int index) {
            const QString asked = request.Query();
            if (asked == keyword.simplified())
                return ServerReply::Answer(SampleAnswer());
            return ServerReply::Answer(ExpansionAnswer(asked, index));
        });
        dialog.SetServiceBase(server->BaseAddress());
        const auto standIn = [keyword](const QString& engine) {
            auto json = std::make_unique<LocalSuggestionServer>(
                LocalSuggestionServer::Options{.keepAlive = true});
            json->SetResponder([keyword, engine](const ReceivedRequest& request, int index) {
                const QString asked = request.Query();
                const QByteArray xml =
                    asked == keyword.simplified() ? SampleAnswer() : ExpansionAnswer(asked, index);
                return ServerReply::Answer(OpenSearchAnswer(asked, xml, engine), 200,
                                           "application/json; charset=utf-8");
            });
            return json;
        };
        bing = standIn(QStringLiteral("bing"));
        duckDuckGo = standIn(QStringLiteral("duckduckgo"));
        dialog.SetServiceBase(lookup::Engine::Bing, bing->BaseAddress());
        dialog.SetServiceBase(lookup::Engine::DuckDuckGo, duckDuckGo->BaseAddress());
        // Quick, so that a screenshot needs no half minute; the progress still shows.
        dialog.SetExpansionPacing(30ms);
        if (keyword.isEmpty())
            return;
        if (open || openOutline) {
            const QString path = keyword;
            QTimer::singleShot(0, &dialog, [&dialog, path, openOutline] {
                dialog.OpenList(path);
                if (openOutline)
                    dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_MARKDOWN_OUTLINE, 0));
            });
            return;
        }
        dialog.KeywordField()->setText(keyword);
        const int command = expand || outline || grow ? res::ID_TOOLS_EXPAND
                            : language                ? res::ID_TOOLS_LOCALE
                                                      : res::IDC_SEARCH;
        QTimer::singleShot(option ? 1000 : 0, &dialog, [&dialog, command] {
            dialog.OnCommand(res::MakeCommandParam(command, 0));
        });
        if (!outline && !grow)
            return;
        // Once the expansion has filled the list, the next step.
        auto* next = new QTimer(&dialog);
        QObject::connect(next, &QTimer::timeout, &dialog, [&dialog, next, outline] {
            if (dialog.IsBusy() || dialog.Results()->rowCount() == 0)
                return;
            next->stop();
            if (outline) {
                dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_MARKDOWN_OUTLINE, 0));
                return;
            }
            CKeywordListCtrl& list = *dialog.Results();
            const int before = list.rowCount();
            list.selectRow(3);
            dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND_SELECTED, 0));
            auto* shown = new QTimer(&dialog);
            QObject::connect(shown, &QTimer::timeout, &dialog, [&dialog, shown, before] {
                if (dialog.IsBusy())
                    return;
                shown->stop();
                CKeywordListCtrl& grown = *dialog.Results();
                grown.scrollTo(grown.model()->index(before - 4, 0),
                               QAbstractItemView::PositionAtTop);
                grown.selectRow(before);
            });
            shown->start(100);
        });
        next->start(1500);
    });
}
