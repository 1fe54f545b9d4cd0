// File > Open List... and a file dropped on the window: the opened rows replace the list;
// a file that cannot be opened leaves the list, the filter and the keyword field.
#include "app/CKeywordsDlg.h"
#include "controls/CFilterBar.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/KeywordListFile.h"
#include "res/ResourceIds.h"
#include "support/AnswerBuilder.h"
#include "support/Files.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include "lookup/CExpandThread.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// A header row and four data rows in no particular order; the quoted "1,200" holds a comma inside
// a field. Once opened, the rows are ranked by the last column, largest first (9000, 4500, 1200,
// 80), the quoted figure is read as 1200, and the middle column is dropped.
const QByteArray kQueries("Top queries,Clicks,Impressions\n"
                          "how to grow apple trees,3,\"1,200\"\n"
                          "apple tree pruning,9,4500\n"
                          "apple tree vs pear tree,1,80\n"
                          "apple tree,12,9000\n");

// Drags a file's address, as a file manager sends it, onto a control and drops it there;
// false when the drag or the drop was refused.
bool DropFile(QWidget& target, const QString& path) {
    // Carries both a url list and its text form, as a file manager puts them on a drag.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(QUrl::fromLocalFile(path).toString());
    const QPoint at = target.rect().center();
    // The enter event comes first, and the drop is sent only when the enter was accepted, as Qt
    // itself delivers a drop only after an accepted enter.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

} // namespace

// Tests opening a list from the File menu or by dropping a file, and what a failed or cancelled
// open leaves alone.
class TestOpenList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensAFileInPlaceOfTheList();
    void theListsKeywordGroupsNothing();
    void cancelledDialogChangesNothing();
    void dialogStartsInAFolderThatExists();
    void badFileKeepsTheList_data();
    void badFileKeepsTheList();
    void saysHowManyWereLeftOut();
    void droppedFileOpens();
    void droppedOnTheFilterFieldOpens();
    void exportOpensBackToTheSameRows();
    void searchStartedBeforeLeavesTheOpenedList();
    void expansionStartedBeforeLeavesTheOpenedList();

private:
    // Writes the bytes into this test's temporary folder and returns the file's path.
    QString Write(const QString& name, const QByteArray& bytes);
    // Sets the path the fixture's open dialog will answer with, then runs File > Open List. An
    // empty path behaves as a cancelled dialog.
    void Open(const QString& path);
    // A list, a filter and a keyword that a failed open must leave as they are.
    void FillBefore();

    MainWindowFixture m_window;
    // A new temporary folder for each test, removed in cleanup after the window is stopped.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOpenList::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Started in init, so each test begins with its own window.
    QVERIFY(m_window.Start(RefusingAddress()));
}

void TestOpenList::cleanup() {
    // The window is stopped before the folder holding its files is removed.
    m_window.Stop();
    m_dir.reset();
}

QString TestOpenList::Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir->filePath(name);
    WriteAll(path, bytes);
    return path;
}

void TestOpenList::Open(const QString& path) {
    m_window.log->nextOpenPath = path;
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_FILE_OPEN_LIST, 0)));
}

void TestOpenList::FillBefore() {
    // Opens three rows, then opens the filter bar with "red", which shows two of them, and types a
    // keyword.
    Open(Write(QStringLiteral("before.txt"), "red apple\ngreen apple\nred pear\n"));
    CKeywordsDlg& dialog = *m_window.dialog;
    QCOMPARE(dialog.Results()->rowCount(), 3);
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    dialog.FilterBar()->Field()->setText(QStringLiteral("red"));
    dialog.KeywordField()->setText(QStringLiteral("typed keyword"));
    QCOMPARE(dialog.Results()->ShownRowCount(), 2);
}

void TestOpenList::theListsKeywordGroupsNothing() {
    // Every phrase holds "best": the list's keyword is what it is about, not a buying word.
    Open(Write(QStringLiteral("stores.txt"),
               "best buy\nbest buy hours\nbest buy near me\nis best buy open today\n"));
    CKeywordsDlg& dialog = *m_window.dialog;
    // The keyword field takes the phrase that every row shares.
    QCOMPARE(dialog.KeywordField()->text(), QStringLiteral("best buy"));
    // The first line of a keyword cell's tooltip names its group.
    const auto group = [&](int row) {
        return dialog.Results()
            ->item(row, CKeywordListCtrl::Keyword)
            ->toolTip()
            .section(u'\n', 0, 0);
    };
    // Row 0 is the keyword itself, and the other rows are grouped by their extra words: "hours" as
    // Others, "near me" as Prepositions, and a leading "is" as Questions.
    QCOMPARE(group(1), QStringLiteral("Group: Others"));
    QCOMPARE(group(2), QStringLiteral("Group: Prepositions"));
    QCOMPARE(group(3), QStringLiteral("Group: Questions"));
}

// Replaces FillBefore's list with kQueries and checks what carries over: the filter, the groups
// and the outline's title.
void TestOpenList::opensAFileInPlaceOfTheList() {
    CKeywordsDlg& dialog = *m_window.dialog;
    FillBefore();
    Open(Write(QStringLiteral("Queries.csv"), kQueries));

    // Two open dialogs have run, FillBefore's and this one, and each offers keyword lists first
    // and all files second.
    QCOMPARE(m_window.log->openDialogs, 2);
    QCOMPARE(m_window.log->openFilters,
             (QStringList{QStringLiteral("Keyword lists (*.csv *.tsv *.txt)"),
                          QStringLiteral("All files (*)")}));
    QVERIFY(m_window.log->messages.isEmpty());
    QCOMPARE(dialog.Results()->RowTexts(),
             (QList<QStringList>{{"1", "apple tree", "9000"},
                                 {"2", "apple tree pruning", "4500"},
                                 {"3", "how to grow apple trees", "1200"},
                                 {"4", "apple tree vs pear tree", "80"}}));
    QCOMPARE(dialog.KeywordField()->text(), QStringLiteral("apple tree"));
    // The filter bar stays open with its words and applies them to the new rows.
    QCOMPARE(dialog.FilterBar()->Field()->text(), QStringLiteral("red"));
    // The kept filter "red" hides all four new rows, and "pruning" then shows exactly one.
    QCOMPARE(dialog.Results()->ShownRowCount(), 0);
    dialog.FilterBar()->Field()->setText(QStringLiteral("pruning"));
    QCOMPARE(dialog.Results()->ShownKeywords(), QList<QByteArray>{"apple tree pruning"});
    // Groups follow: the question and the comparison have theirs.
    const auto tip = [&](int row) {
        return dialog.Results()->item(row, CKeywordListCtrl::Keyword)->toolTip();
    };
    // The question's tooltip adds a topic: the phrase capitalised, with a question mark.
    QCOMPARE(tip(2), QStringLiteral("Group: Questions\nTopic: How to grow apple trees?"));
    QCOMPARE(tip(3).section(u'\n', 0, 0), QStringLiteral("Group: Comparisons"));
    QCOMPARE(tip(0).section(u'\n', 0, 0), QStringLiteral("Group: Others"));
    // The outline's title is the list's keyword.
    dialog.FilterBar()->Field()->clear();
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_MARKDOWN_OUTLINE, 0)));
    // With the filter cleared, the Markdown outline starts with the list's keyword, capitalised,
    // as its heading.
    QVERIFY2(dialog.m_panelText.startsWith("# Apple tree"), dialog.m_panelText.constData());
}

void TestOpenList::cancelledDialogChangesNothing() {
    FillBefore();
    const QList<QStringList> before = m_window.dialog->Results()->RowTexts();
    // An empty path means the dialog was cancelled, so the rows, the keyword and the log are
    // untouched.
    Open(QString());
    QCOMPARE(m_window.dialog->Results()->RowTexts(), before);
    QCOMPARE(m_window.dialog->KeywordField()->text(), QStringLiteral("typed keyword"));
    QVERIFY(m_window.log->messages.isEmpty());
}

void TestOpenList::dialogStartsInAFolderThatExists() {
    // A home without a Documents folder, as many desktops have: the dialog would offer
    // "Documents" as the file's name.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString emptyHome = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(emptyHome));
    qputenv("HOME", QFile::encodeName(emptyHome));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(emptyHome + QStringLiteral("/.config")));
    Open(QString());
    // Both variables are restored before any check, so a failing check cannot leave them changed
    // for later tests.
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
    QCOMPARE(m_window.log->openDialogs, 1);
    // The dialog opened once, in the empty home itself.
    QCOMPARE(m_window.log->openFolder, emptyHome);
}

void TestOpenList::badFileKeepsTheList_data() {
    // The columns are the file name, its bytes and the end of the expected reason. An empty reason
    // only asks that some reason text follow the first line.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // not written when empty and the name is "missing"
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << "empty.csv" << QByteArray() << "The file is empty.";
    QTest::newRow("only a header")
        << "header.csv" << QByteArray("Keyword,Volume\r\n") << "The file holds no phrase.";
    QTest::newRow("binary") << "image.txt" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                            << "The file is not text.";
    QTest::newRow("no phrase column")
        << "stats.csv" << QByteArray("Page,Impressions\n/home,12\n")
        << "The table has no column of phrases (a heading such as Keyword, Query or Phrase).";
    QTest::newRow("missing") << "missing.csv" << QByteArray() << "No such file or directory";
    // For a folder the reason text is not fixed here, so only its presence is checked.
    QTest::newRow("a folder") << "folder" << QByteArray() << "";
    // Written as a sparse file of NULs: read, it would be refused as not text instead.
    QTest::newRow("far too large")
        << "huge.csv" << QByteArray()
        << "The file is larger than 64 MB, too large to be a keyword list.";
}

void TestOpenList::badFileKeepsTheList() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    FillBefore();
    CKeywordsDlg& dialog = *m_window.dialog;
    const QList<QStringList> before = dialog.Results()->RowTexts();
    QString path = m_dir->filePath(name);
    // The folder is created, and the huge file is resized one byte past kMostListFileBytes without
    // writing any data. The missing file is left unwritten, and every other row's bytes are
    // written.
    if (name == u"folder") {
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    } else if (name == u"huge.csv") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(lookup::kMostListFileBytes + 1));
    } else if (name != u"missing.csv") {
        path = Write(name, bytes);
    }

    Open(path);
    QCOMPARE(m_window.log->messages.size(), 1);
    const QString message = m_window.log->messages.front();
    // The message starts with the path in native separators and a line break, and the reason
    // follows.
    QVERIFY2(message.startsWith(
                 QStringLiteral("Could not open %1:\n").arg(QDir::toNativeSeparators(path))),
             qPrintable(message));
    if (!reason.isEmpty())
        QVERIFY2(message.endsWith(reason), qPrintable(message));
    else
        QVERIFY2(!message.section(u'\n', 1).isEmpty(), qPrintable(message));
    // The rows, the two shown by the filter, the filter words and the typed keyword are all as
    // FillBefore left them.
    QCOMPARE(dialog.Results()->RowTexts(), before);
    QCOMPARE(dialog.Results()->ShownRowCount(), 2);
    QCOMPARE(dialog.FilterBar()->Field()->text(), QStringLiteral("red"));
    QCOMPARE(dialog.KeywordField()->text(), QStringLiteral("typed keyword"));
}

void TestOpenList::saysHowManyWereLeftOut() {
    QByteArray bytes;
    // Writes 25 rows more than kMostListRows. The list keeps kMostListRows rows, and one note,
    // built by LeftOutNote with the native path, says 25 were left out.
    for (int i = 0; i < lookup::kMostListRows + 25; ++i)
        bytes += "phrase " + QByteArray::number(i) + '\n';
    const QString path = Write(QStringLiteral("long.txt"), bytes);
    Open(path);
    QCOMPARE(m_window.dialog->Results()->rowCount(), lookup::kMostListRows);
    QCOMPARE(m_window.log->messages,
             QStringList{lookup::LeftOutNote(QDir::toNativeSeparators(path), 25)});
    QVERIFY(m_window.log->messages.front().contains(u"25 were left out"));
}

void TestOpenList::droppedFileOpens() {
    CKeywordsDlg& dialog = *m_window.dialog;
    const QString path = Write(QStringLiteral("Queries.csv"), kQueries);
    // On the keyword field, which would take a dropped address as text.
    QLineEdit& field = *dialog.KeywordField();
    QVERIFY(DropFile(field, path));
    QCOMPARE(dialog.Results()->rowCount(), 4);
    QCOMPARE(field.text(), QStringLiteral("apple tree"));
    // The drop opened the file directly, with no open dialog.
    QCOMPARE(m_window.log->openDialogs, 0);

    // Two files, or an address that is no file, are not a list to open.
    const QPoint at = field.rect().center();
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    // Two urls, even of the same file, are refused as soon as the drag enters.
    QDragEnterEvent refused(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestOpenList::droppedOnTheFilterFieldOpens() {
    // The filter bar is built after the window: its field must not take the file's address
    // as filter words either.
    CKeywordsDlg& dialog = *m_window.dialog;
    FillBefore();
    QLineEdit& field = *dialog.FilterBar()->Field();
    const QString path = Write(QStringLiteral("Queries.csv"), kQueries);
    // The drop's result is not checked. What counts is that the filter words stay "red" while the
    // list and the keyword come from the file.
    DropFile(field, path);
    QCOMPARE(field.text(), QStringLiteral("red"));
    QCOMPARE(dialog.Results()->rowCount(), 4);
    QCOMPARE(dialog.KeywordField()->text(), QStringLiteral("apple tree"));
}

void TestOpenList::exportOpensBackToTheSameRows() {
    CKeywordsDlg& dialog = *m_window.dialog;
    Open(Write(QStringLiteral("Queries.csv"), kQueries));
    // Rows a spreadsheet would run as formulas, and ranks a filter leaves gaps in.
    dialog.Results()->AppendRows({{"5", "=1+1", ""}, {"6", "-minus tree", "7"}});
    QVERIFY(dialog.Results()->SortRowsByColumn(CKeywordListCtrl::Keyword, true, 0));
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    dialog.FilterBar()->Field()->setText(QStringLiteral("-pruning"));
    // The filter "-pruning" leaves five of the six rows, and mid(1) drops the heading row. What
    // remains is the rows as displayed, which each export must read back unchanged.
    const QList<QStringList> shown = dialog.Results()->TableAsShown().mid(1);
    QCOMPARE(shown.size(), 5);
    for (const QString& name : {QStringLiteral("out.csv"), QStringLiteral("out.tsv")}) {
        m_window.log->nextSavePath = m_dir->filePath(name);
        // The tsv export is picked by its file type, and the csv export gets no filter.
        m_window.log->nextSaveFilter =
            name.endsWith(u"tsv") ? QStringLiteral("Tab-Separated Files (*.tsv)") : QString();
        QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_FILE_EXPORT, 0)));
        // The list is cleared before reopening, so the comparison sees only the rows read back.
        QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_CLEAR, 0)));
        Open(m_dir->filePath(name));
        QCOMPARE(dialog.Results()->RowTexts(), shown);
        QVERIFY(m_window.log->messages.isEmpty());
    }
}

void TestOpenList::searchStartedBeforeLeavesTheOpenedList() {
    LocalSuggestionServer server;
    ServerReply late = ServerReply::Answer(MakeSuggestionAnswer({{"searched phrase", "5"}}));
    // A 300 ms delay keeps the search busy while the list is opened.
    late.delayMs = 300;
    server.SetDefaultReply(late);
    QVERIFY(m_window.Start(server.BaseAddress()));
    CKeywordsDlg& dialog = *m_window.dialog;
    dialog.KeywordField()->setText(QStringLiteral("searched"));
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    QVERIFY(dialog.IsBusy());
    Open(Write(QStringLiteral("Queries.csv"), kQueries));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), 10000);
    // Once the window is idle, the late answer has not replaced the opened rows, and nothing was
    // logged.
    QCOMPARE(ColumnTexts(*dialog.Results(), CKeywordListCtrl::Keyword),
             (QStringList{"apple tree", "apple tree pruning", "how to grow apple trees",
                          "apple tree vs pear tree"}));
    QVERIFY(m_window.log->messages.isEmpty());

    // A search started after the list was opened replaces it as usual.
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), 10000);
    QCOMPARE(ColumnTexts(*dialog.Results(), CKeywordListCtrl::Keyword).value(0),
             QStringLiteral("searched phrase"));
}

// The same check for an expansion, which fills the list when it ends.
void TestOpenList::expansionStartedBeforeLeavesTheOpenedList() {
    LocalSuggestionServer server;
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"expanded phrase", "5"}})));
    QVERIFY(m_window.Start(server.BaseAddress()));
    CKeywordsDlg& dialog = *m_window.dialog;
    // Pausing 100 ms between requests keeps the expansion running long enough to open a list
    // partway through.
    dialog.SetExpansionPacing(std::chrono::milliseconds(100));
    dialog.KeywordField()->setText(QStringLiteral("expanded"));
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)));
    QVERIFY(dialog.Expansion());
    // It has found a phrase, which its end would fill the list with. Counted on this
    // thread: a spy would record in the expansion's.
    int found = 0;
    connect(
        dialog.Expansion(), &CExpandThread::progressed, this,
        [&found](int, int keywords) { found = keywords; }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(found > 0, 10000);
    // The list is opened mid-run and the expansion is then cancelled; its end must not overwrite
    // the opened rows or the keyword.
    Open(Write(QStringLiteral("Queries.csv"), kQueries));
    dialog.Expansion()->Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), 10000);
    QCOMPARE(ColumnTexts(*dialog.Results(), CKeywordListCtrl::Keyword),
             (QStringList{"apple tree", "apple tree pruning", "how to grow apple trees",
                          "apple tree vs pear tree"}));
    QCOMPARE(dialog.KeywordField()->text(), QStringLiteral("apple tree"));
    QVERIFY(!dialog.IsBusy());
}

QTEST_MAIN(TestOpenList)
#include "test_open_list.moc"
