// The page outline of realistic expansions, grouped by the program's own word lists.
#include "OutlineFixtures.h"
#include "app/OutlineSource.h"
#include "textout/PageOutline.h"

#include <QTest>

class TestOutlineFixture : public QObject {
    Q_OBJECT
private slots:
    void print();
};

void TestOutlineFixture::print() {
    for (const auto& [language, title, phrases] :
         {std::tuple{QString("en"), QString("sourdough bread"), fixture::kSourdoughBread},
          std::tuple{QString("de"), QString("wärmepumpe"), fixture::kWaermepumpe}}) {
        const lookup::WordLists lists = lookup::WordListsFor(language);
        const lookup::PhraseGrouper grouper(lists);
        const textout::OutlineSource source =
            app::MakeOutlineSource(phrases, title, language, lists, grouper);
        QByteArray md = textout::MakeMarkdownOutline(textout::BuildPageOutline(source));
        md.replace("\r\n", "\n");
        fwrite(md.constData(), 1, static_cast<size_t>(md.size()), stdout);
    }
}

QTEST_APPLESS_MAIN(TestOutlineFixture)
#include "test_outline_fixture.moc"
