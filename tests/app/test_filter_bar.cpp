// Tools > Filter List in the main window: the bar, its counts and keys, and every command
// acting on the shown rows only.
#include "app/CKeywordsDlg.h"
#include "controls/CFilterBar.h"
#include "listview/CFlatHeaderCtrl.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CLookupThread.h"
#include "res/ResourceIds.h"
#include "support/AnswerBuilder.h"
#include "support/Files.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// English phrases of every group, in list order.
const QStringList kPhrases{
    "red apple",                 // Others
    "how to grow red apple",     // Questions
    "red apple vs green apple",  // Comparisons
    "best red apple",            // Buying
    "red apple for dogs",        // Prepositions
    "red apple nutrition facts", // Others
    "what is red apple",         // Questions
    "red apple recipe",          // Others
};

// Turns the keywords the list reports as shown into strings, decoding each as UTF-8 and keeping
// the list's order, so tests can compare them with whole expected lists where order counts.
QStringList ShownPhrases(const CKeywordListCtrl& list) {
    QStringList texts;
    for (const QByteArray& keyword : list.ShownKeywords())
        texts << QString::fromUtf8(keyword);
    return texts;
}

} // namespace

// Each private slot is a Qt Test case, run between init and cleanup; a slot ending in _data
// supplies the rows that the slot of the same name fetches with QFETCH.
class TestFilterBar : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test: starts the main window and fails at once if the dialog has no filter
    // bar, so Bar() can dereference it without checks afterwards.
    void init();
    // Runs after every test: waits up to 30 seconds for every lookup thread to end before stopping
    // the window, so a search started in one test cannot outlive its window.
    void cleanup();

    void menuItemAndShortcut();
    void opensWithFocusAndCounts();
    void wordsAndGroups_data();
    void wordsAndGroups();
    void wordsWithoutAccents_data();
    void wordsWithoutAccents();
    void escapeAndEnterStayInTheBar();
    void closingShowsEveryRowAgain_data();
    void closingShowsEveryRowAgain();
    void sortDeleteAndDragKeepTheFilter();
    void consumersTakeTheShownRows();
    void nothingShownIsRefused();
    void searchWhileFiltered_data();
    void searchWhileFiltered();
    void tabOrderAndNames();
    void barKeepsRoomToType_data();
    void barKeepsRoomToType();

private:
    // Appends one row per entry of kPhrases, in that order.
    void Fill();
    // Sends the Filter List command the way the menu does and checks that the bar appeared; a
    // failed QVERIFY here returns only from this helper, though the test is already marked failed.
    void Open();
    CFilterBar& Bar() { return *m_window.dialog->FilterBar(); }
    CKeywordListCtrl& List() { return *m_window.dialog->Results(); }

    // A fresh window for each test, started in init and stopped in cleanup.
    MainWindowFixture m_window;
};

void TestFilterBar::init() {
    QVERIFY(m_window.Start());
    QVERIFY(m_window.dialog->FilterBar());
}

void TestFilterBar::cleanup() {
    QTRY_VERIFY_WITH_TIMEOUT(CLookupThread::RunningCount() == 0, 30000);
    m_window.Stop();
}

// Each row is the phrase's position counted from 1, the phrase, and an empty third value, e.g.
// {"4", "best red apple", ""}; the copy checks further down show that number under Popularity and
// the empty value under Counter.
void TestFilterBar::Fill() {
    QList<QStringList> rows;
    for (int i = 0; i < kPhrases.size(); ++i)
        rows.append({QString::number(i + 1), kPhrases[i], ""});
    List().AppendRows(rows);
}

void TestFilterBar::Open() {
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    QVERIFY(Bar().isVisible());
}

void TestFilterBar::menuItemAndShortcut() {
    QAction* item = m_window.dialog->MenuItem(res::ID_TOOLS_FILTER);
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Filter List"));
    QCOMPARE(item->data().toInt(), 32784);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QVERIFY(!Bar().isVisible());

    // From the keyword field, by the key.
    m_window.dialog->KeywordField()->setFocus();
    // The key goes to the keyword field while the bar is still hidden, so the shortcut has to work
    // from outside the bar; QTRY waits because the bar may show only after queued events.
    QTest::keyClick(m_window.dialog->KeywordField(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(Bar().isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), Bar().Field());
    // Shown already: only the focus moves there.
    List().setFocus();
    // A second trigger while the bar is shown must not close it, so the command does not toggle.
    item->trigger();
    QTRY_COMPARE(QApplication::focusWidget(), Bar().Field());
    QVERIFY(Bar().isVisible());
}

// Opening the bar takes its room from the bottom of the list: the list keeps its top, and the bar
// matches the list's old left edge and width.
void TestFilterBar::opensWithFocusAndCounts() {
    Fill();
    QWidget* client = List().parentWidget();
    const QRect listBefore = List().geometry();
    Open();
    QCOMPARE(QApplication::focusWidget(), Bar().Field());
    // Between the list and the text panel, as wide as the list.
    QTRY_VERIFY(List().geometry().bottom() < Bar().geometry().top());
    QCOMPARE(List().geometry().top(), listBefore.top());
    QCOMPARE(Bar().geometry().left(), listBefore.left());
    QCOMPARE(Bar().geometry().width(), listBefore.width());
    QVERIFY(Bar().geometry().bottom() <= listBefore.bottom());
    QVERIFY(Bar().geometry().bottom() < m_window.dialog->Panel()->geometry().top());
    QVERIFY(client->rect().contains(Bar().geometry()));

    // kPhrases' own group notes add up to Questions 2, Comparisons 1, Buying 1, Prepositions 1 and
    // Others 3, so eight rows in all; the box holds "All groups" plus five groups, six entries.
    QCOMPARE(Bar().ShownLabel()->text(), QStringLiteral("8 of 8 shown"));
    QComboBox& groups = *Bar().GroupBox();
    QCOMPARE(groups.count(), 6);
    const QStringList expected{"All groups (8)", "Questions (2)",    "Comparisons (1)",
                               "Buying (1)",     "Prepositions (1)", "Others (3)"};
    for (int i = 0; i < groups.count(); ++i)
        QCOMPARE(groups.itemText(i), expected[i]);

    // Clear closes the bar with the list.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_CLEAR, 0)));
    QVERIFY(!Bar().isVisible());
}

// group is an index into the group box: 0 is All groups, 1 is Questions and 5 is Others, as the
// counts above list them.
void TestFilterBar::wordsAndGroups_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing typed") << "" << 0 << kPhrases;
    QTest::newRow("a word anywhere, any case")
        << "GREEN" << 0 << QStringList{"red apple vs green apple"};
    QTest::newRow("part of a word") << "nutri" << 0 << QStringList{"red apple nutrition facts"};
    QTest::newRow("every plain word") << "red how" << 0 << QStringList{"how to grow red apple"};
    // Every phrase contains "apple", so "-apple" alone would already hide every row.
    QTest::newRow("minus words leave rows out") << "-recipe -apple" << 0 << QStringList{};
    // Only "red apple for dogs" has "apple" directly followed by "for", so the quoted pair must
    // match as one piece of text, not as two separate words.
    QTest::newRow("a quoted part is one word")
        << "\"apple for\"" << 0 << QStringList{"red apple for dogs"};
    QTest::newRow("a group") << "" << 1
                             << QStringList{"how to grow red apple", "what is red apple"};
    QTest::newRow("a group and words") << "grow" << 1 << QStringList{"how to grow red apple"};
    // Others holds "red apple", "red apple nutrition facts" and "red apple recipe"; "-facts" drops
    // the second, which leaves two.
    QTest::newRow("others without a word")
        << "-facts" << 5 << QStringList{"red apple", "red apple recipe"};
}

void TestFilterBar::wordsAndGroups() {
    QFETCH(QString, typed);
    QFETCH(int, group);
    QFETCH(QStringList, shown);
    Fill();
    Open();
    // The group is chosen before typing, so both conditions have to hold together for a row to
    // stay shown.
    Bar().GroupBox()->setCurrentIndex(group);
    // As the user types, with no button to press.
    QTest::keyClicks(Bar().Field(), typed);
    QCOMPARE(ShownPhrases(List()), shown);
    // Filtering only hides rows: the row count stays at all eight whatever is shown.
    QCOMPARE(List().rowCount(), kPhrases.size()); // hidden rows stay in the list
    QCOMPARE(Bar().ShownLabel()->text(), QStringLiteral("%1 of 8 shown").arg(shown.size()));
}

void TestFilterBar::wordsWithoutAccents_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // "warme" matches "Wärmepumpe" only once "ä" folds to "a" and the capital "W" counts as lower
    // case.
    QTest::newRow("umlaut typed without") << "warme" << QStringList{"Wärmepumpe kosten"};
    QTest::newRow("accent typed without") << "como" << QStringList{"¿Cómo calcular la hipoteca?"};
    QTest::newRow("accent typed, phrase without") << "cafés" << QStringList{"cafes near me"};
    // "apple price" holds "price" but not "prices", so a typed word longer than the phrase's word
    // never matches; nothing strips endings.
    QTest::newRow("not by stems") << "prices" << QStringList{};
}

// The filter folds its words and the phrases alike: accents do not count.
void TestFilterBar::wordsWithoutAccents() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    List().AppendRows({{"1", "Wärmepumpe kosten", ""},
                       {"2", "¿Cómo calcular la hipoteca?", ""},
                       {"3", "cafes near me", ""},
                       {"4", "apple price", ""}});
    Open();
    Bar().Field()->insert(typed); // as an input method puts it in: keyClicks has no "é"
    QCOMPARE(ShownPhrases(List()), shown);
}

// Return in the field must not reach the dialog: the window stays open, the filter stays as typed,
// and nothing is reported to the user.
void TestFilterBar::escapeAndEnterStayInTheBar() {
    Fill();
    Open();
    QTest::keyClicks(Bar().Field(), "grow");
    QTest::keyClick(Bar().Field(), Qt::Key_Return);
    QVERIFY(m_window.dialog->isVisible());
    QVERIFY(Bar().isVisible());
    QCOMPARE(ShownPhrases(List()), QStringList{"how to grow red apple"});
    QVERIFY(m_window.log->messages.isEmpty());

    // Escape closes the bar, not the program.
    Bar().GroupBox()->setFocus();
    // Escape closes the bar from the group box as well as from the field, and the focus goes back
    // to the list.
    QTest::keyClick(Bar().GroupBox(), Qt::Key_Escape);
    QVERIFY(m_window.dialog->isVisible());
    QVERIFY(!Bar().isVisible());
    QCOMPARE(QApplication::focusWidget(), &List());
    Open();
    QTest::keyClick(Bar().Field(), Qt::Key_Escape);
    QVERIFY(m_window.dialog->isVisible());
    QVERIFY(!Bar().isVisible());
}

void TestFilterBar::closingShowsEveryRowAgain_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the close button") << "button";
    QTest::newRow("Tools > Clear") << "clear";
}

// Whichever way the bar closes, its text and group choice are reset, so a later Open shows every
// row.
void TestFilterBar::closingShowsEveryRowAgain() {
    QFETCH(QString, how);
    Fill();
    Open();
    QTest::keyClicks(Bar().Field(), "grow");
    Bar().GroupBox()->setCurrentIndex(1);
    // "grow" together with Questions leaves only "how to grow red apple".
    QCOMPARE(List().ShownRowCount(), 1);
    if (how == "escape")
        QTest::keyClick(Bar().Field(), Qt::Key_Escape);
    else if (how == "button")
        QTest::mouseClick(Bar().CloseButton(), Qt::LeftButton);
    else
        QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_CLEAR, 0)));
    QVERIFY(!Bar().isVisible());
    QVERIFY(Bar().Field()->text().isEmpty());
    QCOMPARE(Bar().GroupChoice(), 0);
    if (how == "clear") {
        QCOMPARE(List().rowCount(), 0); // Clear also empties the list, as always
        // With nothing left to act on, the focus goes where the next keyword is typed.
        QCOMPARE(QApplication::focusWidget(), m_window.dialog->KeywordField());
        return;
    }
    QCOMPARE(QApplication::focusWidget(), &List());
    QCOMPARE(ShownPhrases(List()), kPhrases); // nothing lost
    // Opened again, it starts empty.
    Open();
    QCOMPARE(List().ShownRowCount(), kPhrases.size());
}

void TestFilterBar::sortDeleteAndDragKeepTheFilter() {
    Fill();
    Open();
    // Hides the Comparisons row and "red apple for dogs", which leaves six shown rows.
    QTest::keyClicks(Bar().Field(), "-vs -for");
    // A heading click sorts all rows; the shown ones appear in that order.
    CFlatHeaderCtrl& header = *List().HeaderCtrl();
    // Clicks five pixels into the Keyword heading, half way down the header, to sort by keyword.
    QTest::mouseClick(
        header.viewport(), Qt::LeftButton, {},
        QPoint(header.sectionViewportPosition(CKeywordListCtrl::Keyword) + 5, header.height() / 2));
    QCOMPARE(ShownPhrases(List()),
             (QStringList{"best red apple", "how to grow red apple", "red apple",
                          "red apple nutrition facts", "red apple recipe", "what is red apple"}));
    // Delete removes the selected shown row, and the counts follow.
    List().setFocus();
    // The index counts among the shown rows: the second shown row is "how to grow red apple", and
    // ShownRows maps it to its row in the list.
    List().selectRow(List().ShownRows().at(1));
    QTest::keyClick(&List(), Qt::Key_Delete);
    // Deleting it leaves 7 rows, 5 of them shown, and Questions drops from 2 to 1.
    QCOMPARE(List().rowCount(), 7);
    QCOMPARE(Bar().ShownLabel()->text(), QStringLiteral("5 of 7 shown"));
    QCOMPARE(Bar().GroupBox()->itemText(1), QStringLiteral("Questions (1)"));
    // A dragged column changes nothing of what is shown; a copy takes the columns as shown.
    header.moveSection(header.visualIndex(CKeywordListCtrl::Counter), 0);
    QCOMPARE(List().ShownRowCount(), 5);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Counter\tPopularity\tSimilar Keywords\n"
                            "\t4\tbest red apple\n"
                            "\t1\tred apple\n"
                            "\t6\tred apple nutrition facts\n"
                            "\t8\tred apple recipe\n"
                            "\t7\twhat is red apple\n"));
    // Closed, every row is back, in the sorted order.
    QTest::keyClick(Bar().Field(), Qt::Key_Escape);
    // The deleted row stays gone, and the two rows the filter hid come back in their sorted
    // places.
    QCOMPARE(ShownPhrases(List()), (QStringList{"best red apple", "red apple", "red apple for dogs",
                                                "red apple nutrition facts", "red apple recipe",
                                                "red apple vs green apple", "what is red apple"}));
}

void TestFilterBar::consumersTakeTheShownRows() {
    Fill();
    Open();
    // No keys are sent here: setting the text must filter as well. Rows need both "red" and
    // "apple" and none of "vs", "for" or "best", so five stay, in list order.
    Bar().Field()->setText("red apple -vs -for -best");
    const QStringList shown{"red apple", "how to grow red apple", "red apple nutrition facts",
                            "what is red apple", "red apple recipe"};
    QCOMPARE(ShownPhrases(List()), shown);
    CKeywordsDlg& dialog = *m_window.dialog;

    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_WORDS_LIST, 0)));
    // The words list is the shown phrases, each followed by CRLF, the last one included.
    QCOMPARE(dialog.m_panelText, (shown.join("\r\n") + "\r\n").toUtf8());
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_COMMA_LIST, 0)));
    QVERIFY(!dialog.m_panelText.contains("vs"));
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_META_TAGS, 0)));
    QVERIFY(dialog.m_panelText.contains("what is red apple"));
    QVERIFY(!dialog.m_panelText.contains("dogs"));

    QTemporaryDir dir;
    // The fixture answers the save dialog with this path inside the temporary folder.
    m_window.log->nextSavePath = dir.filePath("list.csv");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_FILE_EXPORT, 0)));
    const QByteArray csv = ReadAll(dir.filePath("list.csv"));
    // One heading line plus one line per shown row: 1 + 5 = 6 CRLFs.
    QCOMPARE(csv.count("\r\n"), 1 + shown.size());
    QVERIFY(!csv.contains("dogs"));

    // Ctrl+A then Ctrl+C: every shown row, the headings first.
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&List(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // With no column moved, the headings come in their default order.
    QVERIFY(copied.startsWith("Popularity\tSimilar Keywords\tCounter\n"));
    QCOMPARE(copied.count('\n'), 1 + shown.size());
    QVERIFY(!copied.contains("dogs"));
}

// "pear" hides every row; each command that uses the list must report it as empty, leave the panel
// text as it was, and export must open no save dialog.
void TestFilterBar::nothingShownIsRefused() {
    Fill();
    Open();
    QTest::keyClicks(Bar().Field(), "pear");
    QCOMPARE(List().ShownRowCount(), 0);
    m_window.dialog->m_panelText = "kept";
    m_window.dialog->UpdateData(false);
    for (const int id :
         {res::IDC_META_TAGS, res::IDC_WORDS_LIST, res::IDC_COMMA_LIST, res::ID_FILE_EXPORT}) {
        m_window.log->messages.clear();
        QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(id, 0)));
        QCOMPARE(m_window.log->messages, QStringList{"Keywords list is empty!"});
        QCOMPARE(m_window.dialog->m_panelText, QByteArray("kept"));
    }
    QCOMPARE(m_window.log->saveDialogs, 0);
}

void TestFilterBar::searchWhileFiltered_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Search") << res::IDC_SEARCH;
    QTest::newRow("Expand Search") << res::ID_TOOLS_EXPAND;
}

// The local server returns the same three suggestions for every request, and pacing 0ms removes
// the wait between expansion requests.
void TestFilterBar::searchWhileFiltered() {
    QFETCH(int, command);
    LocalSuggestionServer server;
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer(
        {{"pear tree", ""}, {"how to prune a pear tree", ""}, {"pear vs apple", ""}})));
    m_window.dialog->SetServiceBase(server.BaseAddress());
    m_window.dialog->SetExpansionPacing(0ms);
    Fill();
    Open();
    // The filter "tree" is typed before the search, so it must apply to rows that arrive later.
    QTest::keyClicks(Bar().Field(), "tree");
    m_window.dialog->KeywordField()->setText("pear");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(command, 0)));
    // The search replaces the eight filled rows with the server's three; this waits up to 30
    // seconds for that and for the dialog to be idle.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window.dialog->IsBusy() && List().rowCount() == 3, 30000);
    // The new rows are filtered and the counts follow.
    QCOMPARE(ShownPhrases(List()), (QStringList{"pear tree", "how to prune a pear tree"}));
    // Two of the three new phrases contain "tree"; only "how to prune a pear tree" counts as a
    // question.
    QCOMPARE(Bar().ShownLabel()->text(), QStringLiteral("2 of 3 shown"));
    QCOMPARE(Bar().GroupBox()->itemText(1), QStringLiteral("Questions (1)"));
    // An expansion's rows say first which requests found them; then come the group and, last,
    // the topic.
    const auto tipLines = [&](int row) {
        const QStringList lines =
            List().item(row, CKeywordListCtrl::Keyword)->toolTip().split(u'\n');
        // For an expansion the first tooltip line is left out, so both commands are compared on
        // the same group and topic lines.
        return command == res::ID_TOOLS_EXPAND ? lines.mid(1) : lines;
    };
    QCOMPARE(tipLines(1), (QStringList{"Group: Questions", "Topic: How to prune a pear tree?"}));
    QCOMPARE(tipLines(2), (QStringList{"Group: Comparisons", "Topic: Pear vs apple"}));
}

void TestFilterBar::tabOrderAndNames() {
    Open();
    QCOMPARE(Bar().Field()->accessibleName(), QStringLiteral("Filter"));
    QCOMPARE(Bar().ShownLabel()->accessibleName(), QStringLiteral("Shown"));
    QCOMPARE(Bar().CloseButton()->accessibleName(), QStringLiteral("Close Filter"));
    // A combo box is named by the label whose buddy it is.
    const QList<QLabel*> labels = Bar().findChildren<QLabel*>();
    // Finds the label whose buddy is the given widget and drops the "&" mnemonic marks from its
    // text; it gives an empty string if no label has that buddy.
    const auto labelOf = [&](QWidget* buddy) {
        for (QLabel* label : labels)
            if (label->buddy() == buddy)
                return label->text().remove('&');
        return QString();
    };
    QCOMPARE(labelOf(Bar().GroupBox()), QStringLiteral("Group:"));
    QCOMPARE(labelOf(Bar().TopicBox()), QStringLiteral("Topic:"));
    QCOMPARE(labelOf(Bar().Field()), QStringLiteral("Filter:"));
    // After the list: the field, the group, the topic, the close button, then on to the panel.
    const auto nextTabStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || next->focusProxy())
            next = next->nextInFocusChain();
        return next;
    };
    // Five steps from the list should reach the field, the group box, the topic box, the close
    // button and then the panel, so the shown-count label is not a tab stop.
    QList<QWidget*> chain{&List()};
    for (int i = 0; i < 5; ++i)
        chain << nextTabStop(chain.back());
    QCOMPARE(chain, (QList<QWidget*>{&List(), Bar().Field(), Bar().GroupBox(), Bar().TopicBox(),
                                     Bar().CloseButton(), m_window.dialog->Panel()}));
}

// An invalid QSize keeps the window's first size; 1000 rows make the count as long as "1000 of
// 1000 shown".
void TestFilterBar::barKeepsRoomToType_data() {
    QTest::addColumn<QSize>("grownBy");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("the window's first size: two lines") << QSize() << 8 << false;
    QTest::newRow("first size, counts of a full list") << QSize() << 1000 << false;
    QTest::newRow("a middling window: two lines") << QSize(100, 100) << 8 << false;
    QTest::newRow("a wide window: one line") << QSize(500, 100) << 8 << true;
}

void TestFilterBar::barKeepsRoomToType() {
    QFETCH(QSize, grownBy);
    QFETCH(int, rows);
    QFETCH(bool, oneLine);
    QList<QStringList> texts;
    for (int i = 0; i < rows; ++i)
        texts.append({QString::number(i + 1), kPhrases[i % kPhrases.size()], ""});
    List().AppendRows(texts);
    if (grownBy.isValid())
        m_window.dialog->resize(m_window.dialog->size() + grownBy);
    Open();
    QTest::keyClicks(Bar().Field(), "red");
    // Waits until the field has a real geometry, then flushes posted events so layout requests are
    // done before anything is measured.
    QTRY_VERIFY(Bar().Field()->geometry().isValid());
    QCoreApplication::sendPostedEvents();

    const QLineEdit& field = *Bar().Field();
    const int fieldWidth = field.width();
    // The field must stay at least 18 average characters wide; on failure the message gives the
    // actual width.
    QVERIFY2(fieldWidth >= 18 * field.fontMetrics().averageCharWidth(),
             qPrintable(QString::number(fieldWidth)));
    // What to type is said whole.
    QVERIFY(fieldWidth > field.fontMetrics().horizontalAdvance(field.placeholderText()));
    // Every part whole, inside the bar, none over another.
    const QList<QWidget*> parts{Bar().Field(), Bar().GroupBox(), Bar().TopicBox(),
                                Bar().ShownLabel(), Bar().CloseButton()};
    for (const QWidget* part : parts) {
        QVERIFY2(Bar().rect().contains(part->geometry()), part->metaObject()->className());
        // Each part gets at least the width it asks for; only the field may be given less.
        QVERIFY(part->width() >= part->sizeHint().width() || part == Bar().Field());
        for (const QWidget* other : parts)
            QVERIFY(part == other || !part->geometry().intersects(other->geometry()));
    }
    const QLabel& shown = *Bar().ShownLabel();
    QVERIFY(shown.width() >= shown.fontMetrics().horizontalAdvance(shown.text()));
    // The group box sits on the field's line exactly when the bar lays out in one line; otherwise
    // it has moved to a second line.
    QCOMPARE(Bar().GroupBox()->geometry().center().y() == field.geometry().center().y(), oneLine);
    QVERIFY(List().geometry().bottom() < Bar().geometry().top());

    // Fewer rows shown, a shorter count: the field keeps its width.
    QTest::keyClicks(Bar().Field(), " nutrition");
    // Every phrase holds "red" and one phrase in eight holds "nutrition", so 8 rows give "1 of 8
    // shown" and 1000 give "125 of 1000 shown".
    QCOMPARE(shown.text(), QStringLiteral("%1 of %2 shown").arg(rows / 8).arg(rows));
    QCoreApplication::sendPostedEvents();
    // The count label gets shorter, but the field must keep the width measured before.
    QCOMPARE(field.width(), fieldWidth);
}

QTEST_MAIN(TestFilterBar)
#include "test_filter_bar.moc"
