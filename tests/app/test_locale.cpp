// Language and Region: the choices, the dialog, and what the service is then asked.
#include "app/CKeywordsDlg.h"
#include "app/CLanguageRegionDlg.h"
#include "app/LocaleChoices.h"
#include "lookup/CLookupThread.h"
#include "res/ResourceIds.h"
#include "support/AnswerBuilder.h"
#include "support/LanguageDialogDriver.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QString Chosen(const QList<app::LocaleChoice>& choices, const QString& typed, bool region = false) {
    const int index =
        region ? app::MatchRegionChoice(choices, typed) : app::MatchChoice(choices, typed);
    return index < 0 ? QStringLiteral("<none>") : choices[index].text;
}

// Caption of the window's Language and Region menu item. It is an empty string when no item has
// that id, so a missing item fails the comparison instead of dereferencing null.
QString LocaleMenuItemText(const CKeywordsDlg& dialog) {
    const QAction* item = dialog.MenuItem(res::ID_TOOLS_LOCALE);
    return item ? item->text() : QString();
}

} // namespace

// Checks the choice lists and their matchers as plain functions, the menu caption and the dialog
// on its own. Through the window fixture and a local suggestion server, it also checks what a
// search and an expansion send once a choice is made.
class TestLocale : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void languagesByTheirOwnNames();
    void regionsInTheChosenLanguage();
    void typedTextPicks_data();
    void typedTextPicks();
    void menuShowsTheChoice_data();
    void menuShowsTheChoice();
    void regionBoxFollowsTheTypedLanguage();
    void dialogRefusesWhatMatchesNothing_data();
    void dialogRefusesWhatMatchesNothing();
    void refusalIsPlainAndAnnounced();
    void searchAndExpansionAskForTheChoice();

private:
    MainWindowFixture m_window;
};

void TestLocale::cleanup() {
    // Waits up to thirty seconds for every lookup thread to end first, so Stop never runs while a
    // search or an expansion is still working.
    QTRY_VERIFY_WITH_TIMEOUT(CLookupThread::RunningCount() == 0, 30000);
    m_window.Stop();
}

void TestLocale::languagesByTheirOwnNames() {
    const QList<app::LocaleChoice> languages = app::LanguageChoices();
    // The first entry is the service default, and its empty code stands for sending no language at
    // all.
    QCOMPARE(languages.front().text, QStringLiteral("Service default"));
    QVERIFY(languages.front().code.isEmpty());
    QStringList texts;
    for (const app::LocaleChoice& language : languages)
        texts << language.text;
    // Only membership is checked, not order. Each entry is the language's own name followed by its
    // code in brackets, and a missing one is reported by its text.
    for (const char* expected :
         {"English (en)",  "Deutsch (de)",    "Français (fr)",         "Español (es)",
          "Italiano (it)", "Português (pt)",  "Nederlands (nl)",       "Polski (pl)",
          "Русский (ru)",  "Türkçe (tr)",     "Svenska (sv)",          "Dansk (da)",
          "Norsk (no)",    "Suomi (fi)",      "Čeština (cs)",          "Magyar (hu)",
          "Română (ro)",   "Українська (uk)", "Ελληνικά (el)",         "日本語 (ja)",
          "한국어 (ko)",   "中文 (zh-CN)",    "Bahasa Indonesia (id)", "Tiếng Việt (vi)",
          "हिन्दी (hi)",    "العربية (ar)"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
}

void TestLocale::regionsInTheChosenLanguage() {
    // An empty language gives the countries their English names, and this list also starts with
    // the service default.
    const QList<app::LocaleChoice> english = app::RegionChoices(QString());
    QCOMPARE(english.front().text, QStringLiteral("Service default"));
    QVERIFY(english.size() > 200); // every country Qt knows
    QCOMPARE(Chosen(english, "DE"), QStringLiteral("Germany (DE)"));
    const QList<app::LocaleChoice> german = app::RegionChoices(QStringLiteral("de"));
    QCOMPARE(Chosen(german, "DE"), QStringLiteral("Deutschland (DE)"));
    QCOMPARE(Chosen(german, "AT"), QString::fromUtf8("Österreich (AT)"));
    // Qt has no German name for France: the English one stands in.
    QCOMPARE(Chosen(german, "FR"), QStringLiteral("France (FR)"));
    // Every entry but the default must carry a code of exactly two upper-case letters; a code that
    // does not is printed.
    for (const app::LocaleChoice& region : english) {
        if (!region.code.isEmpty())
            QVERIFY2(region.code.size() == 2 && region.code == region.code.toUpper(),
                     qPrintable(region.code));
    }
}

void TestLocale::typedTextPicks_data() {
    QTest::addColumn<bool>("region");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");
    QTest::newRow("a language code") << false << "de"
                                     << "Deutsch (de)";
    QTest::newRow("a language code in capitals") << false << "DE"
                                                 << "Deutsch (de)";
    QTest::newRow("the start of a name") << false << "deu"
                                         << "Deutsch (de)";
    QTest::newRow("a code with a country") << false << "zh-cn" << QString::fromUtf8("中文 (zh-CN)");
    QTest::newRow("the whole entry") << false << "Polski (pl)"
                                     << "Polski (pl)";
    QTest::newRow("service default") << false << "service default"
                                     << "Service default";
    QTest::newRow("nothing like it") << false << "klingon"
                                     << "<none>";
    QTest::newRow("nothing typed") << false << "  "
                                   << "<none>";
    QTest::newRow("a region code") << true << "de"
                                   << "Germany (DE)";
    QTest::newRow("the start of a country") << true << "switz"
                                            << "Switzerland (CH)";
    QTest::newRow("not a country") << true << "XQ"
                                   << "<none>";
    // People who type UK mean the United Kingdom, whose code is GB, not Ukraine (UA).
    QTest::newRow("UK is the United Kingdom") << true << "UK"
                                              << "United Kingdom (GB)";
    // Surrounding spaces are ignored and lower case still means GB. The next row shows the UK
    // alias holds for regions only, since the language matcher keeps uk for Ukrainian.
    QTest::newRow("uk too") << true << " uk "
                            << "United Kingdom (GB)";
    QTest::newRow("uk as a language is Ukrainian")
        << false << "uk" << QString::fromUtf8("Українська (uk)");
}

void TestLocale::typedTextPicks() {
    QFETCH(bool, region);
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    // Region rows are matched against the English region list, which is what the empty language
    // asks for.
    const QList<app::LocaleChoice> choices =
        region ? app::RegionChoices(QString()) : app::LanguageChoices();
    QCOMPARE(Chosen(choices, typed, region), picked);
}

void TestLocale::menuShowsTheChoice_data() {
    // The columns are the chosen language code, the chosen region code and the expected caption.
    // Codes are listed language first and joined by a comma, the plain caption stands for the
    // service default, and every caption keeps its trailing ellipsis.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("caption");
    QTest::newRow("service default") << QString() << QString() << "Language and Region...";
    QTest::newRow("both") << "de"
                          << "DE"
                          << "Language and Region: de, DE...";
    QTest::newRow("a language only") << "ja" << QString() << "Language and Region: ja...";
    QTest::newRow("a region only") << QString() << "AT"
                                   << "Language and Region: AT...";
}

void TestLocale::menuShowsTheChoice() {
    QFETCH(QString, language);
    QFETCH(QString, region);
    QFETCH(QString, caption);
    QCOMPARE(app::LocaleMenuCaption({language, region}), caption);
}

void TestLocale::regionBoxFollowsTheTypedLanguage() {
    // Built on its own, with no parent window and no main window fixture.
    CLanguageRegionDlg dialog({}, nullptr);
    QComboBox& region = *dialog.RegionBox();
    // Region items carry their code as item data, so findData finds Germany whichever language
    // names it. With no language yet, the name is English.
    QCOMPARE(region.itemText(region.findData("DE")), QStringLiteral("Germany (DE)"));
    // This is typed region text, not a pick from the list, and relabelling the items must keep it.
    region.lineEdit()->setText("Atlan");
    // A language typed, not yet picked from the list, names the countries already...
    dialog.LanguageBox()->lineEdit()->setText("de");
    QCOMPARE(region.itemText(region.findData("DE")), QStringLiteral("Deutschland (DE)"));
    // ...and what the region box held is kept.
    QCOMPARE(region.currentText(), QStringLiteral("Atlan"));
    // A picked entry, by contrast, follows the relabelling: going back to en keeps Austria
    // selected and names it in English.
    region.setCurrentIndex(region.findData("AT"));
    dialog.LanguageBox()->lineEdit()->setText("en");
    QCOMPARE(region.currentText(), QStringLiteral("Austria (AT)"));
}

void TestLocale::dialogRefusesWhatMatchesNothing_data() {
    // The columns are the text typed in the language box, the text typed in the region box, and
    // the start of the expected refusal, which quotes the typed text in curly quotes.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("codes are taken") << "de"
                                     << "DE" << QString();
    QTest::newRow("an unknown language")
        << "klingon" << QString() << QString::fromUtf8("No language matches \u201Cklingon\u201D");
    QTest::newRow("an unknown region")
        << "de"
        << "Atlantis" << QString::fromUtf8("No region matches \u201CAtlantis\u201D");
}

void TestLocale::dialogRefusesWhatMatchesNothing() {
    QFETCH(QString, language);
    QFETCH(QString, region);
    QFETCH(QString, refusal);
    QVERIFY(m_window.Start());
    // Built before the command, since the command opens the dialog. Afterwards its refusal field
    // holds what the dialog refused with, and it stays null when the dialog accepted.
    LanguageDialogDriver driver(language, region);
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_LOCALE, 0)));
    if (refusal.isEmpty()) {
        QVERIFY(driver.refusal.isNull());
        // On acceptance the window keeps both codes as its locale, and the menu item names them.
        QCOMPARE(m_window.dialog->Locale(), (lookup::QueryLocale{"de", "DE"}));
        QCOMPARE(LocaleMenuItemText(*m_window.dialog),
                 QStringLiteral("Language and Region: de, DE..."));
    } else {
        // Said in the dialog, which stays open, and nothing is kept.
        QVERIFY2(driver.refusal.startsWith(refusal), qPrintable(driver.refusal));
        QCOMPARE(m_window.dialog->Locale(), lookup::QueryLocale{});
        QCOMPARE(LocaleMenuItemText(*m_window.dialog), QStringLiteral("Language and Region..."));
    }
}

void TestLocale::refusalIsPlainAndAnnounced() {
    // What was typed is shown as typed, and a screen reader hears the refusal with the box
    // it names, which gets the focus back.
    CLanguageRegionDlg dialog({}, nullptr);
    // Shown and made active, so the focus that the refusal moves back to the box can be observed.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Markup-like text: a label rendering rich text would swallow the tags, so the checks below
    // look for them verbatim inside the quotes.
    dialog.LanguageBox()->lineEdit()->setText("<b>klingon</b><br>");
    PressOk(dialog);

    QLabel& refusal = *dialog.ErrorLabel();
    QVERIFY(refusal.isVisible());
    QCOMPARE(refusal.textFormat(), Qt::PlainText);
    QVERIFY(refusal.text().contains(QStringLiteral("\u201C<b>klingon</b><br>\u201D")));
    // The refused box's accessible description is set to the same text as the label.
    QCOMPARE(dialog.LanguageBox()->accessibleDescription(), refusal.text());
    // QTRY is used because focus may move only after further events, and either the combo box or
    // its line edit counts as focused.
    QTRY_VERIFY(dialog.LanguageBox()->hasFocus() || dialog.LanguageBox()->lineEdit()->hasFocus());

    // Mended, the language is taken; the region is refused and described in its turn.
    dialog.LanguageBox()->lineEdit()->setText("de");
    dialog.RegionBox()->lineEdit()->setText("Atlantis");
    PressOk(dialog);
    QVERIFY(dialog.isVisible());
    // The region box now carries the description, and the language box's earlier description has
    // been cleared.
    QCOMPARE(dialog.RegionBox()->accessibleDescription(), refusal.text());
    QVERIFY(dialog.LanguageBox()->accessibleDescription().isEmpty());
}

void TestLocale::searchAndExpansionAskForTheChoice() {
    // Connections are kept alive, and every request gets the same one-phrase answer, since only
    // the request targets are checked here.
    LocalSuggestionServer server({.keepAlive = true});
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"roter apfel", ""}})));
    QVERIFY(m_window.Start(server.BaseAddress()));
    CKeywordsDlg& dialog = *m_window.dialog;
    // No pause between expansion requests, so the run finishes well inside its timeout.
    dialog.SetExpansionPacing(0ms);

    // With the service's own choice a search's request stays as it always was.
    dialog.KeywordField()->setText("red apple");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    // Waits until the window is idle and every lookup thread is gone, so the last recorded request
    // is the search's.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsBusy() && CLookupThread::RunningCount() == 0, 10000);
    QCOMPARE(server.Requests().back().target,
             QByteArray("/complete/search?output=toolbar&q=red+apple&ie=UTF-8&oe=UTF-8"));

    // After choosing de and DE through the dialog and searching again, the same query gains
    // hl=de&gl=DE after the encoding parameters.
    LanguageDialogDriver driver("de", "DE");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_LOCALE, 0)));
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsBusy() && CLookupThread::RunningCount() == 0, 10000);
    QCOMPARE(server.Requests().back().target,
             QByteArray("/complete/search?output=toolbar&q=red+apple&ie=UTF-8&oe=UTF-8"
                        "&hl=de&gl=DE"));

    // The expansion asks in German, with German words.
    const qsizetype before = server.RequestCount();
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsBusy() && CLookupThread::RunningCount() == 0, 30000);
    // Takes only the requests sent after the count above, so the two searches are left out.
    const QList<ReceivedRequest> requests = server.Requests().mid(before);
    // This expansion sends 58 requests, each ending in the locale parameters. Index 27 appends a
    // percent-encoded character to the phrase, index 40 puts a word before it, and the last
    // request puts one after it.
    QCOMPARE(requests.size(), 58);
    for (const ReceivedRequest& request : requests)
        QVERIFY2(request.target.endsWith("&ie=UTF-8&oe=UTF-8&hl=de&gl=DE"),
                 request.target.constData());
    QCOMPARE(requests[27].target,
             QByteArray("/complete/search?output=toolbar&q=red+apple+%C3%A4&ie=UTF-8&oe=UTF-8"
                        "&hl=de&gl=DE"));
    QCOMPARE(requests[40].target,
             QByteArray("/complete/search?output=toolbar&q=wie+red+apple&ie=UTF-8&oe=UTF-8"
                        "&hl=de&gl=DE"));
    QCOMPARE(requests.back().target,
             QByteArray("/complete/search?output=toolbar&q=red+apple+und&ie=UTF-8&oe=UTF-8"
                        "&hl=de&gl=DE"));
}

QTEST_MAIN(TestLocale)
#include "test_locale.moc"
