// The page outline of 1,000 rows shaped like an expansion's (the keyword with a letter,
// with each template, and a continuation or two), as its command builds it: the words read,
// the topics found, the headings written with the language's spelling dictionary (loaded
// before, as the window keeps it loaded), and rendered. Baseline: the comma list of the
// same phrases, the cheapest generator there is. The goal is absolute: under 10 ms.
#include "BenchTiming.h"
#include "textout/KeywordText.h"
#include "textout/PageOutline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <random>

namespace {

using Role = textout::OutlinePhrase::Role;

// The generator stops at exactly this count, even partway through a template's ten phrases.
constexpr int kRows = 1000;
// Passed to ReportUnder in microseconds, so the 10 ms goal becomes 10,000 us there.
constexpr double kGoalMs = 10.0;

// One asked text and the role every phrase built from it gets; QString::replace swaps each "~" for
// the keyword, so "how ~" with "red apple" gives "how red apple".
struct Template {
    const char* text; // "~" stands for the keyword
    Role role;
};

// Everything ExpansionLike needs for one language. The continuations are drawn to follow each
// asked text; leftOut and notTopic go into the source unchanged and differ only by the words of
// the Buying templates, which are left out but may still make a topic.
struct Language {
    const char* tag;
    const char* keyword;
    QList<Template> templates;
    QStringList continuations;
    QStringList leftOut;
    QStringList notTopic;
};

// Eighteen templates, ten phrases each, so one pass over them gives 180 rows.
Language English() {
    return {"en",
            "red apple",
            {{"how ~", Role::Question},
             {"what is ~", Role::Question},
             {"how to ~", Role::Question},
             {"why ~", Role::Question},
             {"can ~", Role::Question},
             {"is ~", Role::Question},
             {"best ~", Role::Buying},
             {"~ price", Role::Buying},
             {"~ for", Role::Other},
             {"~ with", Role::Other},
             {"~ near", Role::Other},
             {"~ vs", Role::Comparison},
             {"~ or", Role::Comparison},
             {"~ and", Role::Comparison},
             {"~ a", Role::Other},
             {"~ b", Role::Other},
             {"~ c", Role::Other},
             {"~ d", Role::Other}},
            QString("nutrition tree recipe calories benefits juice pie varieties season seeds "
                    "vinegar cider sauce crumble cake tart jam dogs horses nails emoji "
                    "drawing clipart wallpaper tattoo cartoon png plant orchard harvest "
                    "storage peel sugar fiber vitamin diet green yellow pear banana orange "
                    "grape cherry fuji gala honeycrisp granny smith organic fresh frozen "
                    "dried sliced baked raw cooked 2024 uk usa near me online delivery")
                .split(u' '),
            QString("how what is to why where when who which can are does best price for with "
                    "without near vs or and the a an of in on at by from it this that you")
                .split(u' '),
            QString("how what is to why where when who which can are does for with "
                    "without near vs or and the a an of in on at by from it this that you")
                .split(u' ')};
}

// Fourteen templates, so one pass gives 140 rows.
Language German() {
    return {"de",
            "wärmepumpe",
            {{"wie ~", Role::Question},
             {"was ist ~", Role::Question},
             {"was kostet ~", Role::Question},
             {"welche ~", Role::Question},
             {"~ kaufen", Role::Buying},
             {"~ preis", Role::Buying},
             {"~ für", Role::Other},
             {"~ mit", Role::Other},
             {"~ vs", Role::Comparison},
             {"~ oder", Role::Comparison},
             {"~ a", Role::Other},
             {"~ b", Role::Other},
             {"~ k", Role::Other},
             {"~ s", Role::Other}},
            QString("kosten förderung altbau funktionsweise stromverbrauch test photovoltaik "
                    "gasheizung lautstärke fußbodenheizung heizkörper strompreis kfw bafa "
                    "nachteile vorteile effizienz jahresarbeitszahl vaillant viessmann buderus "
                    "bosch installation einbauen gebraucht günstig testsieger winter warmwasser "
                    "größe rechner heizung pool mieten abstand nachbar gesetz einfamilienhaus "
                    "luft wasser erdwärme sole split monoblock 2024 bayern berlin")
                .split(u' '),
            QString("wie was ist kostet welche kaufen preis für mit vs oder und der die das ein "
                    "eine im in am zu von bei")
                .split(u' '),
            QString("wie was ist kostet welche für mit vs oder und der die das ein eine im in am "
                    "zu von bei")
                .split(u' ')};
}

// Nine templates, so one pass gives 90 rows.
Language Japanese() {
    return {"ja",
            "りんご",
            {{"~ とは", Role::Question},
             {"~ 意味", Role::Question},
             {"~ やり方", Role::Question},
             {"~ おすすめ", Role::Buying},
             {"~ 値段", Role::Buying},
             {"~ 口コミ", Role::Buying},
             {"~ 近く", Role::Other},
             {"~ 違い", Role::Comparison},
             {"~ 比較", Role::Comparison}},
            QString("品種 栄養 木 レシピ カロリー ジュース パイ 青森 長野 ふじ "
                    "保存方法 皮 種 ケーキ ジャム 通販 ランキング 人気 甘い 酸っぱい 農家 "
                    "収穫 時期 値段 スーパー 箱 贈答用 訳あり 無農薬 サイズ")
                .split(u' '),
            QString("とは 意味 やり方 使い方 おすすめ なぜ どこ 値段 口コミ 近く 違い 比較 の "
                    "は を に が と で も から まで より です ます する こと もの")
                .split(u' '),
            QString("とは 意味 やり方 使い方 なぜ どこ 近く 違い 比較 の "
                    "は を に が と で も から まで より です ます する こと もの")
                .split(u' ')};
}

// Rows as an expansion finds them: for each asked text a handful of phrases that begin
// with it, in the order of the asked texts.
textout::OutlineSource ExpansionLike(const Language& language) {
    // A fixed seed draws the same sequence on every run, so the timed rows stay the same between
    // runs and languages start from the same draws.
    std::minstd_rand random(20);
    const QString keyword = QString::fromUtf8(language.keyword);
    textout::OutlineSource source;
    source.title = keyword;
    source.language = QString::fromLatin1(language.tag);
    source.leftOut = language.leftOut;
    source.notTopic = language.notTopic;
    // Takes the draw modulo the list size; the size is cast to unsigned to match the generator's
    // unsigned result.
    const auto pick = [&] {
        return language.continuations[static_cast<qsizetype>(
            random() % static_cast<unsigned>(language.continuations.size()))];
    };
    // Repeats the whole template list until kRows: English takes five full passes (900 rows) and
    // ten templates of a sixth, German seven passes and two templates, Japanese eleven passes and
    // one template.
    while (source.phrases.size() < kRows) {
        for (const Template& asked : language.templates) {
            const QString stem = QString::fromUtf8(asked.text).replace(u'~', keyword);
            // The size check here, not only in the outer loop, is what keeps the last pass from
            // going past kRows.
            for (int i = 0; i < 10 && source.phrases.size() < kRows; ++i) {
                QString phrase = stem + u' ' + pick();
                // Roughly half the phrases get a second continuation, decided by the parity of the
                // next draw, which also moves the sequence for the later picks.
                if (random() % 2 == 0)
                    phrase += u' ' + pick();
                source.phrases.append({phrase, asked.role});
            }
        }
    }
    return source;
}

// Builds the rows once, outside the clock; only the outline build and rendering and the baseline
// are timed.
void Measure(const char* what, const Language& language) {
    const textout::OutlineSource source = ExpansionLike(language);
    // The comma list takes UTF-8 bytes, so the phrases are converted here rather than inside the
    // timed baseline.
    QList<QByteArray> keywords;
    for (const textout::OutlinePhrase& phrase : source.phrases)
        keywords.append(phrase.text.toUtf8());

    // Results are added into a volatile so the compiler cannot drop the timed calls as unused.
    volatile qsizetype sink = 0;
    const int runs = 101;
    // 101 runs give MedianMicros an exact middle element, the 51st smallest.
    const double baseline =
        MedianMicros(runs, [&] { sink = sink + textout::MakeCommaList(keywords).size(); });
    // This untimed build keeps the dictionary's first load out of every timed run below.
    sink = sink + textout::BuildPageOutline(source).sections.size(); // the dictionary, loaded
    const double outline = MedianMicros(runs, [&] {
        // Each run builds the outline from scratch and renders it, both inside the measured time.
        sink = sink + textout::MakeMarkdownOutline(textout::BuildPageOutline(source)).size();
    });
    // No goal is given, so the ratio is only printed; ReportUnder's empty label puts the verdict
    // against the 10 ms goal on a line of its own.
    ReportRatio(what, outline, baseline, "us");
    ReportUnder("", outline, kGoalMs * 1000);
}

} // namespace

// Prints a verdict per language but always returns 0, so an OVER figure does not fail the run.
int main() {
    Measure("outline, 1,000 rows, en", English());
    Measure("outline, 1,000 rows, de", German());
    Measure("outline, 1,000 rows, ja", Japanese());
    return 0;
}
