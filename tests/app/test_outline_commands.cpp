// Tools > Create HTML Outline and Create Markdown Outline in the main window: what they
// take from the list, and where their text goes.
#include "app/CKeywordsDlg.h"
#include "controls/CFilterBar.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CLookupThread.h"
#include "res/ResourceIds.h"
#include "support/AnswerBuilder.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// A search's answer with a phrase of every group.
QByteArray RedAppleAnswer() {
    return MakeSuggestionAnswer({{"red apple", ""},
                                 {"how to grow red apple", ""},
                                 {"red apple vs green apple", ""},
                                 {"best red apple", ""},
                                 {"red apple for dogs", ""},
                                 {"red apple nails", ""},
                                 {"red apple tree nutrition", ""},
                                 {"is red apple good for you", ""},
                                 {"red apple nutrition facts", ""}});
}

// Every row its own topic: each a section, in list order but for the title's own row.
const QByteArray kHtml =
    "<h1>Red apple</h1>\r\n"
    "<!-- Covers: red apple -->\r\n"
    "<!-- Words to cover: nutrition (2) -->\r\n"
    "<h2>How to grow red apple?</h2>\r\n<!-- Covers: how to grow red apple -->\r\n<p></p>\r\n"
    "<h2>Red apple vs green apple</h2>\r\n<!-- Covers: red apple vs green apple -->\r\n<p></p>\r\n"
    "<h2>Best red apple</h2>\r\n<!-- Covers: best red apple -->\r\n<p></p>\r\n"
    "<h2>Red apple for dogs</h2>\r\n<!-- Covers: red apple for dogs -->\r\n<p></p>\r\n"
    "<h2>Red apple nails</h2>\r\n<!-- Covers: red apple nails -->\r\n<p></p>\r\n"
    "<h2>Red apple tree nutrition</h2>\r\n<!-- Covers: red apple tree nutrition -->\r\n<p></p>\r\n"
    "<h2>Is red apple good for you?</h2>\r\n<!-- Covers: is red apple good for you "
    "-->\r\n<p></p>\r\n"
    "<h2>Red apple nutrition facts</h2>\r\n<!-- Covers: red apple nutrition facts "
    "-->\r\n<p></p>\r\n";

const QByteArray kMarkdown =
    "# Red apple\r\n\r\n"
    "<!-- Covers: red apple -->\r\n\r\n"
    "<!-- Words to cover: nutrition (2) -->\r\n"
    "\r\n"
    "## How to grow red apple?\r\n\r\n<!-- Covers: how to grow red apple -->\r\n"
    "\r\n"
    "## Red apple vs green apple\r\n\r\n<!-- Covers: red apple vs green apple -->\r\n"
    "\r\n"
    "## Best red apple\r\n\r\n<!-- Covers: best red apple -->\r\n"
    "\r\n"
    "## Red apple for dogs\r\n\r\n<!-- Covers: red apple for dogs -->\r\n"
    "\r\n"
    "## Red apple nails\r\n\r\n<!-- Covers: red apple nails -->\r\n"
    "\r\n"
    "## Red apple tree nutrition\r\n\r\n<!-- Covers: red apple tree nutrition -->\r\n"
    "\r\n"
    "## Is red apple good for you?\r\n\r\n<!-- Covers: is red apple good for you -->\r\n"
    "\r\n"
    "## Red apple nutrition facts\r\n\r\n<!-- Covers: red apple nutrition facts -->\r\n";

} // namespace

class TestOutlineCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void outlines_data();
    void outlines();
    void takesTheShownRowsInTheirOrder();
    void emptyListIsRefused();
    void topicNarrowsTheListAndTheOutline();

private:
    void SearchRedApple();
    // Dereferences the dialog's Results() pointer with no check, so it relies on m_window having
    // been started in init.
    CKeywordListCtrl& List() { return *m_window.dialog->Results(); }

    // Held by pointer so each test gets a new server in init, and cleanup can destroy it only
    // after the window has stopped.
    std::unique_ptr<LocalSuggestionServer> m_server;
    MainWindowFixture m_window;
};

// The default reply answers every request with the same nine phrases, so any search in any test
// fills the list identically; Start points the window's lookups at this server's address.
void TestOutlineCommands::init() {
    m_server = std::make_unique<LocalSuggestionServer>();
    m_server->SetDefaultReply(ServerReply::Answer(RedAppleAnswer()));
    QVERIFY(m_window.Start(m_server->BaseAddress()));
}

void TestOutlineCommands::cleanup() {
    // Waits up to 30 seconds for every lookup thread to end before stopping the window and then
    // the server, so no thread is still sending requests when they go away.
    QTRY_VERIFY_WITH_TIMEOUT(CLookupThread::RunningCount() == 0, 30000);
    m_window.Stop();
    m_server.reset();
}

void TestOutlineCommands::SearchRedApple() {
    m_window.dialog->KeywordField()->setText("red apple");
    // QVERIFY requires the dialog's command handler to return true for the search command.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    // The search runs off the calling thread, so this polls until the dialog is no longer busy and
    // all nine answered phrases are rows.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window.dialog->IsBusy() && List().rowCount() == 9, 10000);
}

// Four cases: each format reached once by its command id and once through its menu action, with
// the same expected bytes either way.
void TestOutlineCommands::outlines_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("HTML, command id") << res::ID_TOOLS_HTML_OUTLINE << false << kHtml;
    QTest::newRow("HTML, menu") << res::ID_TOOLS_HTML_OUTLINE << true << kHtml;
    QTest::newRow("Markdown, command id") << res::ID_TOOLS_MARKDOWN_OUTLINE << false << kMarkdown;
    QTest::newRow("Markdown, menu") << res::ID_TOOLS_MARKDOWN_OUTLINE << true << kMarkdown;
}

void TestOutlineCommands::outlines() {
    QFETCH(int, id);
    QFETCH(bool, byMenu);
    QFETCH(QByteArray, text);
    SearchRedApple();
    // The title is the keyword that filled the list, not what the field holds now.
    m_window.dialog->KeywordField()->setText("something else");
    // A triggered action may deliver its work later, so the menu path waits for the panel to fill;
    // the command-id path compares at once, so OnCommand must have written the text before
    // returning.
    if (byMenu) {
        QAction* item = m_window.dialog->MenuItem(id);
        QVERIFY(item);
        item->trigger();
        QTRY_VERIFY(!m_window.dialog->m_panelText.isEmpty());
    } else {
        QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(id, 0)));
    }
    // m_panelText holds the outline as raw bytes with CRLF line ends, compared byte for byte.
    QCOMPARE(m_window.dialog->m_panelText, text);
    QVERIFY(m_window.log->messages.isEmpty());
    // Copy Text hands over the outline's bytes.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_COPY_TEXT, 0)));
    // The clipboard text, converted back to UTF-8, must equal the panel's bytes exactly.
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), text);
}

// With "-vs -nails", 7 of the 9 rows stay shown, including the title's own "red apple" row, which
// becomes the title rather than a section.
void TestOutlineCommands::takesTheShownRowsInTheirOrder() {
    SearchRedApple();
    // Filtered: the comparisons and the "nails" row are left out.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    m_window.dialog->FilterBar()->Field()->setText("-vs -nails");
    // Sorted: the shown rows in their new order.
    List().SortRowsByColumn(CKeywordListCtrl::Keyword, true, 0);
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_MARKDOWN_OUTLINE, 0)));
    QCOMPARE(
        m_window.dialog->m_panelText,
        QByteArray(
            "# Red apple\r\n\r\n"
            "<!-- Covers: red apple -->\r\n\r\n"
            "<!-- Words to cover: nutrition (2) -->\r\n"
            "\r\n"
            "## Best red apple\r\n\r\n<!-- Covers: best red apple -->\r\n"
            "\r\n"
            "## How to grow red apple?\r\n\r\n<!-- Covers: how to grow red apple -->\r\n"
            "\r\n"
            "## Is red apple good for you?\r\n\r\n<!-- Covers: is red apple good for you -->\r\n"
            "\r\n"
            "## Red apple for dogs\r\n\r\n<!-- Covers: red apple for dogs -->\r\n"
            "\r\n"
            "## Red apple nutrition facts\r\n\r\n<!-- Covers: red apple nutrition facts -->\r\n"
            "\r\n"
            "## Red apple tree nutrition\r\n\r\n<!-- Covers: red apple tree nutrition -->\r\n"));
}

void TestOutlineCommands::emptyListIsRefused() {
    // UpdateData(false) pushes the preset text to the controls, so a refused command can be seen
    // to leave "kept" untouched.
    m_window.dialog->m_panelText = "kept";
    m_window.dialog->UpdateData(false);
    // Clears the log before each format, so each refusal must log exactly one message of its own.
    // A failing check inside the lambda only leaves the lambda.
    const auto bothRefused = [this] {
        for (const int id : {res::ID_TOOLS_HTML_OUTLINE, res::ID_TOOLS_MARKDOWN_OUTLINE}) {
            m_window.log->messages.clear();
            QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(id, 0)));
            QCOMPARE(m_window.log->messages, QStringList{"Keywords list is empty!"});
            QCOMPARE(m_window.dialog->m_panelText, QByteArray("kept"));
        }
    };
    // First case: the list has never been filled.
    bothRefused();
    // Rows, but none shown.
    SearchRedApple();
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    // "pear" matches none of the nine phrases, so rowCount stays 9 while no row is shown.
    m_window.dialog->FilterBar()->Field()->setText("pear");
    bothRefused();
}

// Phrases of a few topics: the Topic box lists them as the outline orders them, and a
// topic chosen is the list, and the outline, of its rows alone.
void TestOutlineCommands::topicNarrowsTheListAndTheOutline() {
    // Ten phrases that share topics, replacing the default answer for this test only, before its
    // search is sent.
    m_server->SetDefaultReply(
        ServerReply::Answer(MakeSuggestionAnswer({{"red apple", ""},
                                                  {"red apple nutrition", ""},
                                                  {"how to grow red apple", ""},
                                                  {"red apple nutrition facts", ""},
                                                  {"red apple tree", ""},
                                                  {"is red apple healthy", ""},
                                                  {"red apple tree care", ""},
                                                  {"red apple nutrition 100g", ""},
                                                  {"how to grow red apple from seed", ""},
                                                  {"red apple vs green apple", ""}})));
    m_window.dialog->KeywordField()->setText("red apple");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    // Waits for all ten phrases to become rows.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window.dialog->IsBusy() && List().rowCount() == 10, 10000);

    // Each phrase's tooltip ends with its topic.
    const auto tipOf = [this](const QString& phrase) {
        // Scans every row for an exact keyword match; when none matches it returns an empty
        // string, so the comparison below fails instead of touching a null item. section(u'\n',
        // -1) keeps only the tooltip's last line.
        for (int row = 0; row < List().rowCount(); ++row) {
            if (List().item(row, CKeywordListCtrl::Keyword)->text() == phrase)
                return List().item(row, CKeywordListCtrl::Keyword)->toolTip();
        }
        return QString();
    };
    QCOMPARE(tipOf("red apple nutrition facts").section(u'\n', -1),
             QStringLiteral("Topic: Red apple nutrition"));
    QCOMPARE(tipOf("how to grow red apple from seed").section(u'\n', -1),
             QStringLiteral("Topic: How to grow red apple?"));
    QCOMPARE(tipOf("red apple").section(u'\n', -1), QStringLiteral("Topic: Red apple"));

    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    // The topic box is read only after the filter command has opened the bar.
    QComboBox& topics = *m_window.dialog->FilterBar()->TopicBox();
    QStringList items;
    for (int i = 0; i < topics.count(); ++i)
        items.append(topics.itemText(i));
    // The topic counts 1+3+2+2+1+1 add up to the 10 rows of "All topics". The question topics are
    // worded as questions, for example "Is red apple healthy?" from a phrase without a question
    // mark.
    QCOMPARE(items, (QStringList{"All topics (10)", "Red apple (1)", "Red apple nutrition (3)",
                                 "How to grow red apple? (2)", "Red apple tree (2)",
                                 "Is red apple healthy? (1)", "Red apple vs green apple (1)"}));

    // Index 2 is "Red apple nutrition (3)", after "All topics" at 0 and "Red apple" at 1.
    topics.setCurrentIndex(2);
    QCOMPARE(List().ShownKeywords(),
             (QList<QByteArray>{"red apple nutrition", "red apple nutrition facts",
                                "red apple nutrition 100g"}));
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_MARKDOWN_OUTLINE, 0)));
    // With only the topic's rows shown, the "red apple" row is hidden, so the title has no Covers
    // line. The single section covers all three shown rows, joined by "; ", and "nutrition" now
    // counts 3.
    QCOMPARE(m_window.dialog->m_panelText,
             QByteArray("# Red apple\r\n"
                        "\r\n"
                        "<!-- Words to cover: nutrition (3) -->\r\n"
                        "\r\n"
                        "## Red apple nutrition\r\n"
                        "\r\n"
                        "<!-- Covers: red apple nutrition; red apple nutrition facts; red apple "
                        "nutrition 100g -->\r\n"));

    // The words narrow within the topic; closing the bar shows every row again.
    m_window.dialog->FilterBar()->Field()->setText("facts");
    // The filter text applies on top of the chosen topic: of its three rows, only the one
    // containing "facts" remains.
    QCOMPARE(List().ShownKeywords(), (QList<QByteArray>{"red apple nutrition facts"}));
    // CloseAndReset clears both the words and the topic, which the two checks below confirm: all
    // 10 rows are shown and the topic box is back at "All topics".
    m_window.dialog->FilterBar()->CloseAndReset();
    QCOMPARE(List().ShownRowCount(), 10);
    QCOMPARE(topics.currentIndex(), 0);
}

QTEST_MAIN(TestOutlineCommands)
#include "test_outline_commands.moc"
