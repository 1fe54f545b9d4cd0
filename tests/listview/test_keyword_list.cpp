/*
 * Tests the keyword list control under Qt Test. The suite covers SortRowsByColumn, header clicks
 * that sort and flip direction, appended rows and their tips, and the Delete key with the column
 * widening that can follow it. It also covers keys, focus, editors and context menus inside a
 * dialog, hit testing with CellFromPoint, and Ctrl clicks. Lists come from the fixture's
 * FillKeywords, Fill and MakeShownList. Assertions read the lists back through ColumnTexts, the
 * selection model and QApplication's focus widget. The helpers in the anonymous namespace set and
 * read whole-row selections and give cell centres for mouse clicks. HostDialog places the list
 * between two other widgets so that a focus move or a key that escapes the list can be seen.
 */
#include "ListFixture.h"
#include "listview/CFlatHeaderCtrl.h"
#include "listview/CKeywordListCtrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace fixture;

namespace {

// A dialog around the list, with a field before it and a default button after it, that
// counts what reaches the dialog itself.
class HostDialog : public QDialog {
public:
    // Widgets are created in the order line edit, list, button, and that creation order sets the
    // default tab chain. This lets keysInTheList tell whether focus left the list forward or
    // backward.
    HostDialog() {
        auto* layout = new QVBoxLayout(this);
        before = new QLineEdit(this);
        list = new CKeywordListCtrl(this);
        after = new QPushButton(QStringLiteral("OK"), this);
        // As the default button it would be clicked by Return or Enter reaching the dialog, so its
        // clicked signal shows whether such a key got past the list.
        after->setDefault(true);
        layout->addWidget(before);
        layout->addWidget(list);
        layout->addWidget(after);
        resize(420, 320);
    }
    // Rises only when a context menu event reaches the dialog itself, which means the list passed
    // it up to its parent. contextMenuHasNoEffect expects it to stay at zero.
    int contextMenus = 0;
    QLineEdit* before;
    CKeywordListCtrl* list;
    QPushButton* after;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++contextMenus;
        QDialog::contextMenuEvent(event);
    }
};

// Asks the selection model about every row under the root index. The result holds only fully
// selected rows, in ascending order, whatever order they were selected in.
QList<int> SelectedRows(const CKeywordListCtrl& list) {
    QList<int> rows;
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.selectionModel()->isRowSelected(row, QModelIndex()))
            rows.append(row);
    return rows;
}

// Clears first so that exactly the given rows end up selected, each across all its columns. The
// current index is not touched, so tests that need a focused row set it separately.
void SelectRows(CKeywordListCtrl& list, const QList<int>& rows) {
    list.clearSelection();
    for (int row : rows)
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool HasEditor(const CKeywordListCtrl& list) {
    // The item delegate's editor is a line edit inside the viewport.
    return !list.viewport()->findChildren<QLineEdit*>().isEmpty();
}

// Gives the point in viewport coordinates, the frame the mouse helpers need when clicks go to
// list.viewport().
QPoint CellCentre(const CKeywordListCtrl& list, int row, int column) {
    return list.visualRect(list.model()->index(row, column)).center();
}

} // namespace

class TestKeywordList : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test slot. QVERIFY ends the whole run if the fixture's reference font
    // cannot be installed.
    void initTestCase() {
        SilenceOffscreenLimits();
        QVERIFY(UseReferenceFont());
    }
    void sortRows_data();
    void sortRows();
    void equalTextsEndInQuicksortOrder();
    void sortRange_data();
    void sortRange();
    void columnClicksToggleDirection();
    void columnClickOnEmptyListChangesIndicatorOnly();
    void appendedRowsCarryTheirTipsAndReachTheViews();
    void aLaterTipReplacesTheFilledOneAndReachesTheViews();
    void selectionAndFocusFollowTheRow();
    void deleteRemovesLowestSelectedRow();
    void deleteWidensKeywordsOnShortList_data();
    void deleteWidensKeywordsOnShortList();
    void keysInTheList_data();
    void keysInTheList();
    void noEditorEver_data();
    void noEditorEver();
    void contextMenuHasNoEffect();
    void scrollBarTakesFocus();
    void headingClickLeavesFocus();
    void cellFromPoint_data();
    void cellFromPoint();
    void ctrlClicksOnTheFocusedRow();
};

// The expected orders compare texts code point by code point. That gives "100" < "1000" < "20" <
// "9" and capitals before small letters. It also puts every string before any longer string it
// begins, with the empty string first.
void TestKeywordList::sortRows_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("numbers as text") << 1 << true << QStringList{"20", "100", "9", "1000"}
                                     << QStringList{"100", "1000", "20", "9"};
    QTest::newRow("numbers as text, descending")
        << 1 << false << QStringList{"20", "100", "9", "1000"}
        << QStringList{"9", "20", "1000", "100"};
    QTest::newRow("capitals first")
        << 1 << true << QStringList{"a", "Z", "b", "B"} << QStringList{"B", "Z", "a", "b"};
    QTest::newRow("accents after ASCII")
        << 1 << true << QStringList{"é", "f", "e"} << QStringList{"e", "f", "é"};
    QTest::newRow("code point order beyond the BMP")
        << 1 << true << QStringList{"😀", "Ａ", "z"} << QStringList{"z", "Ａ", "😀"};
    QTest::newRow("prefix first") << 1 << true << QStringList{"abc", "ab", "a", ""}
                                  << QStringList{"", "a", "ab", "abc"};
    QTest::newRow("reversed run, descending")
        << 1 << false << QStringList{"a", "b", "c", "d", "e", "f", "g"}
        << QStringList{"g", "f", "e", "d", "c", "b", "a"};
    // The test writes x, y, z into column 2 in reverse, so the sort must turn the rows around. The
    // tag check afterwards shows that each keyword moved with its row.
    QTest::newRow("counter column")
        << 2 << true << QStringList{"x", "y", "z"} << QStringList{"x", "y", "z"};
}

void TestKeywordList::sortRows() {
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, sorted);
    CKeywordListCtrl list;
    FillKeywords(list, texts);
    if (column != 1) {
        // Sort on column 2 with its own texts; column 1 must travel along.
        for (int row = 0; row < texts.size(); ++row)
            list.item(row, column)->setText(texts[texts.size() - 1 - row]);
    }
    // The third argument is the first row of the range. With no last row given, every expected
    // list here covers the whole list.
    QVERIFY(list.SortRowsByColumn(column, ascending, 0));
    QCOMPARE(ColumnTexts(list, column), sorted);
    // Whole rows moved: each row's index tag still names its original keyword.
    const QStringList keywords = ColumnTexts(list, Keyword);
    // The Popularity column holds each row's original index. The loop uses that tag to find the
    // keyword each row started with.
    const QStringList tags = ColumnTexts(list, Popularity);
    for (int row = 0; row < list.rowCount(); ++row)
        QCOMPARE(keywords[row], texts[tags[row].toInt()]);
}

// The rows start with tags 0 to 3 on b, a, b, a. The a rows come out as 3 then 1 and the b rows as
// 2 then 0, so equal rows swap rather than keeping their entry order.
void TestKeywordList::equalTextsEndInQuicksortOrder() {
    CKeywordListCtrl list;
    FillKeywords(list, {"b", "a", "b", "a"});
    QVERIFY(list.SortRowsByColumn(Keyword, true, 0));
    QCOMPARE(ColumnTexts(list, Keyword), (QStringList{"a", "a", "b", "b"}));
    // Not a stable order: exactly where this partition scheme leaves equal texts.
    QCOMPARE(ColumnTexts(list, Popularity), (QStringList{"3", "1", "2", "0"}));
}

// Every row starts from d, c, b, a, 0. lo and hi are inclusive row indices, so 1..3 sorts only c,
// b, a into a, b, c. Each false case leaves the texts as filled: column 3 or -1, a single row, hi
// before lo, hi past row 4, or lo below 0.
void TestKeywordList::sortRange_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("after");
    const QStringList texts{"d", "c", "b", "a", "0"};
    QTest::newRow("inner range only")
        << 1 << 1 << 3 << true << QStringList{"d", "a", "b", "c", "0"};
    QTest::newRow("column past the header") << 3 << 0 << -1 << false << texts;
    QTest::newRow("negative column") << -1 << 0 << -1 << false << texts;
    // Even a one-row range, which is already in order, reports false.
    QTest::newRow("one row") << 1 << 2 << 2 << false << texts;
    QTest::newRow("last before first") << 1 << 3 << 1 << false << texts;
    QTest::newRow("past the last row") << 1 << 2 << 5 << false << texts;
    QTest::newRow("before the first row") << 1 << -1 << 3 << false << texts;
}

void TestKeywordList::sortRange() {
    QFETCH(int, column);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, result);
    QFETCH(QStringList, after);
    CKeywordListCtrl list;
    FillKeywords(list, {"d", "c", "b", "a", "0"});
    // Both the return value and the texts are checked, so a false result must also leave the rows
    // untouched.
    QCOMPARE(list.SortRowsByColumn(column, true, lo, hi), result);
    QCOMPARE(ColumnTexts(list, Keyword), after);
}

void TestKeywordList::columnClicksToggleDirection() {
    auto list = MakeShownList();
    QVERIFY(list);
    Fill(*list, {{"1", "kiwi", "20"}, {"2", "apple", "100"}, {"3", "mango", "3"}});
    CFlatHeaderCtrl* header = list->HeaderCtrl();
    // -1 means no column is sorted yet.
    QCOMPARE(header->GetSortColumn(), -1);

    struct Step {
        int column;
        bool ascending;
        QStringList counters;
    };
    // Counters sort as text, so ascending gives "100", "20", "3". A second click on column 2 makes
    // it descending. A click on column 1 sorts ascending by keyword. Going back to column 2 starts
    // ascending again rather than resuming its earlier descending state.
    const Step steps[] = {
        {2, true, {"100", "20", "3"}},
        {2, false, {"3", "20", "100"}},
        {1, true, {"100", "20", "3"}}, // apple, kiwi, mango
        {2, true, {"100", "20", "3"}},
    };
    for (const Step& step : steps) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          SectionPoint(*header, step.column, 0.5));
        // Set to the opposite of the expected value, so the check fails unless GetSortColumn
        // writes through the pointer.
        bool ascending = !step.ascending;
        QCOMPARE(header->GetSortColumn(&ascending), step.column);
        QCOMPARE(ascending, step.ascending);
        QCOMPARE(ColumnTexts(*list, Counter), step.counters);
    }
    QCOMPARE(ColumnTexts(*list, Keyword), (QStringList{"apple", "kiwi", "mango"}));
}

void TestKeywordList::columnClickOnEmptyListChangesIndicatorOnly() {
    auto list = MakeShownList();
    QVERIFY(list);
    CFlatHeaderCtrl* header = list->HeaderCtrl();
    // With no rows, the click still moves the indicator to column 1, ascending, and changes
    // nothing else.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, SectionPoint(*header, Keyword, 0.5));
    bool ascending = false;
    QCOMPARE(header->GetSortColumn(&ascending), 1);
    QVERIFY(ascending);
    QCOMPARE(list->rowCount(), 0);
}

void TestKeywordList::appendedRowsCarryTheirTipsAndReachTheViews() {
    // The list already holds two rows, so the appended rows become rows 2 to 4.
    auto list = MakeShownList(2);
    QVERIFY(list);
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    // There are three rows but only two tips. The third row gets none, and each tip goes on the
    // keyword cell alone, also as its accessible description.
    list->AppendRows({{"3", "red apple", "10"}, {"4", "green apple", ""}, {"5", "pear", "1"}},
                     {QStringLiteral("Group: Others"), QStringLiteral("Group: Questions")});
    QCOMPARE(list->rowCount(), 5);
    QCOMPARE(list->RowTexts().mid(2),
             (QList<QStringList>{
                 {"3", "red apple", "10"}, {"4", "green apple", ""}, {"5", "pear", "1"}}));
    const auto keywordCell = [&](int row) { return list->item(row, Keyword); };
    QCOMPARE(keywordCell(2)->toolTip(), QStringLiteral("Group: Others"));
    QCOMPARE(keywordCell(3)->toolTip(), QStringLiteral("Group: Questions"));
    QCOMPARE(keywordCell(3)->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Group: Questions"));
    QVERIFY(keywordCell(4)->toolTip().isEmpty());
    QVERIFY(list->item(2, 0)->toolTip().isEmpty());
    // The views hear of every new cell, though the cells were set quietly.
    QCOMPARE(changed.size(), 1);
    const auto topLeft = changed.front().at(0).value<QModelIndex>();
    const auto bottomRight = changed.front().at(1).value<QModelIndex>();
    QCOMPARE(topLeft, list->model()->index(2, 0));
    // The single signal spans from row 2, column 0 to row 4, last column: every appended cell at
    // once.
    QCOMPARE(bottomRight, list->model()->index(4, list->columnCount() - 1));
}

void TestKeywordList::aLaterTipReplacesTheFilledOneAndReachesTheViews() {
    auto list = MakeShownList(0);
    QVERIFY(list);
    list->AppendRows({{"1", "red apple", ""}, {"2", "apple pie", ""}},
                     {QStringLiteral("Group: Others"), QStringLiteral("Group: Others")});
    // The spy is made after filling, so it sees only SetToolTip's signals. The last of those must
    // start at the changed cell.
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    list->SetToolTip(0, Keyword, QStringLiteral("Group: Buying"));
    QTableWidgetItem* cell = list->item(0, Keyword);
    QCOMPARE(cell->toolTip(), QStringLiteral("Group: Buying"));
    QCOMPARE(cell->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Group: Buying"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.back().at(0).value<QModelIndex>(), list->model()->index(0, Keyword));
    // One role set alone leaves the other as it was filled.
    list->item(1, Keyword)->setToolTip(QStringLiteral("Topic: Pies"));
    QCOMPARE(list->item(1, Keyword)->toolTip(), QStringLiteral("Topic: Pies"));
    QCOMPARE(list->item(1, Keyword)->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Group: Others"));
    // The view asks the model, as a screen reader does.
    QCOMPARE(list->model()->index(1, Keyword).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Topic: Pies"));
}

// Rows 0 ("e") and 2 ("d") are selected, and "d" is current. After the sort "d" is row 3 and "e"
// is row 4. The current index moves with "d" and keeps column 1.
void TestKeywordList::selectionAndFocusFollowTheRow() {
    CKeywordListCtrl list;
    FillKeywords(list, {"e", "b", "d", "a", "c"});
    SelectRows(list, {0, 2}); // "e" and "d"
    list.selectionModel()->setCurrentIndex(list.model()->index(2, 1),
                                           QItemSelectionModel::NoUpdate);
    QVERIFY(list.SortRowsByColumn(Keyword, true, 0));
    QCOMPARE(ColumnTexts(list, Keyword), (QStringList{"a", "b", "c", "d", "e"}));
    QCOMPARE(SelectedRows(list), (QList<int>{3, 4}));
    QCOMPARE(list.currentIndex().row(), 3);
    QCOMPARE(list.currentIndex().column(), 1);
}

// Of rows 5 and 3, the first Delete removes only row 3, the one tagged "3". The row tagged "5"
// drops to row 4 and stays selected, so the second Delete removes it. The third Delete removes
// nothing, leaving six rows.
void TestKeywordList::deleteRemovesLowestSelectedRow() {
    auto list = MakeShownList(8);
    QVERIFY(list);
    // Focus is set so the key clicks are handled by the list.
    list->setFocus();
    SelectRows(*list, {5, 3});
    QTest::keyClick(list.get(), Qt::Key_Delete);
    QCOMPARE(list->rowCount(), 7);
    QVERIFY(!ColumnTexts(*list, Popularity).contains("3"));
    QCOMPARE(SelectedRows(*list), (QList<int>{4}));
    QTest::keyClick(list.get(), Qt::Key_Delete);
    QCOMPARE(ColumnTexts(*list, Popularity), (QStringList{"0", "1", "2", "4", "6", "7"}));
    QTest::keyClick(list.get(), Qt::Key_Delete);
    QCOMPARE(list->rowCount(), 6);
}

// The keyword column becomes ScaledWidth(315) only when the deletion leaves 11 rows or fewer,
// while 12 left keep the old width. The 9-to-8 row, starting from width 100, shows that it widens
// on any deletion that leaves a short list, not just when the count crosses the limit.
void TestKeywordList::deleteWidensKeywordsOnShortList_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("widthBefore");
    QTest::addColumn<bool>("widens");
    QTest::newRow("12 rows down to 11") << 12 << 184 << true;
    QTest::newRow("13 rows down to 12") << 13 << 184 << false;
    QTest::newRow("20 rows down to 19") << 20 << 184 << false;
    QTest::newRow("again on every further deletion") << 9 << 100 << true;
}

void TestKeywordList::deleteWidensKeywordsOnShortList() {
    QFETCH(int, rows);
    QFETCH(int, widthBefore);
    QFETCH(bool, widens);
    auto list = MakeShownList(rows);
    QVERIFY(list);
    list->setColumnWidth(1, widthBefore);
    // The keyword column is found by index even when it is displayed first.
    list->HeaderCtrl()->moveSection(1, 0);
    list->setFocus();
    // Selects a middle row so that exactly one row is removed.
    SelectRows(*list, {rows / 2});
    QTest::keyClick(list.get(), Qt::Key_Delete);
    QCOMPARE(list->rowCount(), rows - 1);
    QCOMPARE(list->columnWidth(1), widens ? list->ScaledWidth(315) : widthBefore);
    // Column 0 keeps 70, so only the keyword column changes.
    QCOMPARE(list->columnWidth(0), 70);
}

// Each row gives a key, its modifiers, where focus should end ("after", "before" or "list") and
// the current row afterwards, starting from row 0 of five.
void TestKeywordList::keysInTheList_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("currentRowAfter");
    QTest::newRow("Tab leaves forward") << int(Qt::Key_Tab) << 0 << "after" << 0;
    QTest::newRow("Shift+Tab leaves backward")
        << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "before" << 0;
    QTest::newRow("Return stays") << int(Qt::Key_Return) << 0 << "list" << 0;
    QTest::newRow("Enter stays") << int(Qt::Key_Enter) << 0 << "list" << 0;
    QTest::newRow("Escape stays") << int(Qt::Key_Escape) << 0 << "list" << 0;
    QTest::newRow("Down moves down") << int(Qt::Key_Down) << 0 << "list" << 1;
    QTest::newRow("End goes to the last row") << int(Qt::Key_End) << 0 << "list" << 4;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << "list" << 4;
}

void TestKeywordList::keysInTheList() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focusAfter);
    QFETCH(int, currentRowAfter);
    HostDialog dialog;
    FillKeywords(*dialog.list, {"a", "b", "c", "d", "e"});
    QSignalSpy pressed(dialog.after, &QPushButton::clicked);
    dialog.show();
    // The focus checks below rely on the dialog being the active window, since focus widgets only
    // exist inside it.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.list->setFocus();
    // Starting at row 0 gives Down, End and Page Down a known origin.
    dialog.list->setCurrentCell(0, 0);
    QVERIFY(dialog.list->hasFocus());

    QTest::keyClick(dialog.list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Turns the focusAfter word from the data row into the widget it names.
    QWidget* const expected = focusAfter == "after"    ? static_cast<QWidget*>(dialog.after)
                              : focusAfter == "before" ? static_cast<QWidget*>(dialog.before)
                                                       : static_cast<QWidget*>(dialog.list);
    QCOMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(dialog.list->currentRow(), currentRowAfter);
    QVERIFY(dialog.isVisible());
    // Still visible, with result 0 and no button click, means Escape did not reject the dialog and
    // Return or Enter did not press its default button.
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(pressed.count(), 0);
}

// One row per way an item view can start editing: the edit key, a double click, a second click on
// the current cell, typing, and a direct request from code.
void TestKeywordList::noEditorEver_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("F2") << "F2";
    QTest::newRow("double click") << "double click";
    QTest::newRow("second click on the focused row") << "second click";
    QTest::newRow("typing") << "typing";
    QTest::newRow("edit request by code") << "code";
}

void TestKeywordList::noEditorEver() {
    QFETCH(QString, trigger);
    auto list = MakeShownList(3);
    QVERIFY(list);
    list->setFocus();
    list->setCurrentCell(1, 1);
    // This is the centre of the current cell, row 1's keyword.
    const QPoint cell = CellCentre(*list, 1, Keyword);
    if (trigger == "F2") {
        QTest::keyClick(list.get(), Qt::Key_F2);
    } else if (trigger == "double click") {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    } else if (trigger == "second click") {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
        // The 1000 ms delay keeps the second click from pairing with the first as a double click.
        // It becomes a click on the cell that is already current.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell, 1000);
    } else if (trigger == "typing") {
        QTest::keyClicks(list.get(), "zz");
    } else {
        // Refusing the edit makes Qt log this warning. ignoreMessage hides it and also fails the
        // test if it never appears.
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        list->editItem(list->item(1, 1));
    }
    // Lets any editor queued by the trigger appear before the check.
    QApplication::processEvents();
    QVERIFY(!HasEditor(*list));
    // The fixture's texts are unchanged, so typing did not alter a keyword either.
    QCOMPARE(ColumnTexts(*list, Keyword), (QStringList{"k000", "k001", "k002"}));
}

// A mouse-type event is sent to the viewport, where the view takes mouse input, and a
// keyboard-type event to the list. Either one left unaccepted would travel up to the dialog and
// raise contextMenus.
void TestKeywordList::contextMenuHasNoEffect() {
    HostDialog dialog;
    FillKeywords(*dialog.list, {"a", "b"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint at = CellCentre(*dialog.list, 0, Keyword);
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at,
                              dialog.list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(dialog.list->viewport(), &byMouse);
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, at,
                            dialog.list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(dialog.list, &byKey);
    QCOMPARE(dialog.contextMenus, 0);
    QVERIFY(!QApplication::activePopupWidget());
}

// A hundred rows overflow the list, so its vertical bar is shown. Focus starts in the line edit. A
// press 30 pixels above the bar's lower end must both scroll and move focus to the list.
void TestKeywordList::scrollBarTakesFocus() {
    HostDialog dialog;
    QStringList keywords;
    for (int i = 0; i < 100; ++i)
        keywords.append(QString::number(i));
    FillKeywords(*dialog.list, keywords);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.before->setFocus();
    QVERIFY(dialog.before->hasFocus());
    QScrollBar* bar = dialog.list->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
    QVERIFY(dialog.list->hasFocus());
    QVERIFY(bar->value() > 0);
}

// A click on the keyword heading sorts b, a into a, b without taking focus from the line edit.
void TestKeywordList::headingClickLeavesFocus() {
    HostDialog dialog;
    FillKeywords(*dialog.list, {"b", "a"});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.before->setFocus();
    const CFlatHeaderCtrl& header = *dialog.list->HeaderCtrl();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, SectionPoint(header, Keyword, 0.5));
    QCOMPARE(ColumnTexts(*dialog.list, Keyword), (QStringList{"a", "b"}));
    QCOMPARE(QApplication::focusWidget(), dialog.before);
    // A click on a row still takes the focus.
    QTest::mouseClick(dialog.list->viewport(), Qt::LeftButton, {},
                      CellCentre(*dialog.list, 1, Keyword));
    QCOMPARE(QApplication::focusWidget(), dialog.list);
}

// displayed is a visual position, and the point lies dx pixels right of its left edge. At dx 0 the
// point sits on the line between two columns and counts toward the left one, while dx 1 is the
// column's own first pixel. Columns are reported by logical index. Points right of all columns or
// below the last row give row -1 and column 0.
void TestKeywordList::cellFromPoint_data() {
    QTest::addColumn<bool>("counterFirst");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("displayed");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedColumn");
    // dx is counted from the left edge of the displayed column.
    QTest::newRow("middle of a cell") << false << 1 << 1 << 20 << 1 << 1;
    QTest::newRow("first pixel of a column") << false << 2 << 2 << 1 << 2 << 2;
    QTest::newRow("boundary pixel belongs to the left column") << false << 0 << 1 << 0 << 0 << 0;
    QTest::newRow("moved column reports its index") << true << 1 << 0 << 20 << 1 << 2;
    QTest::newRow("index after the moved one") << true << 0 << 1 << 20 << 0 << 0;
    QTest::newRow("right of every column") << false << 1 << 3 << 5 << -1 << 0;
    QTest::newRow("below the last row") << false << 4 << 0 << 20 << -1 << 0;
}

void TestKeywordList::cellFromPoint() {
    QFETCH(bool, counterFirst);
    QFETCH(int, row);
    QFETCH(int, displayed);
    QFETCH(int, dx);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedColumn);
    auto list = MakeShownList(3);
    QVERIFY(list);
    QHeaderView* header = list->horizontalHeader();
    if (counterFirst)
        header->moveSection(2, 0);
    // Adds the widths of the sections shown before position displayed, which gives that position's
    // left edge.
    int left = 0;
    for (int visual = 0; visual < displayed; ++visual)
        left += header->sectionSize(header->logicalIndex(visual));
    // Rows are all one height, so rows past the end have a place too.
    const int y = list->rowViewportPosition(0) + list->rowHeight(0) * row + list->rowHeight(0) / 2;
    // Starts at -1 so the misses show that CellFromPoint writes 0 rather than leaving the value
    // alone.
    int column = -1;
    QCOMPARE(list->CellFromPoint(QPoint(left + dx, y), &column), expectedRow);
    QCOMPARE(column, expectedColumn);
}

// Each Ctrl click comes 1000 ms after the previous one, so none forms a double click. The current
// row stays 1 throughout.
void TestKeywordList::ctrlClicksOnTheFocusedRow() {
    auto list = MakeShownList(4);
    QVERIFY(list);
    list->setFocus();
    list->setCurrentCell(1, 1); // focused and selected without a click
    QCOMPARE(SelectedRows(*list), (QList<int>{1}));
    const QPoint row1 = CellCentre(*list, 1, Keyword);
    // The first click that finds the row already focused selects it again after the
    // toggle; later clicks on that same row are left to the list's own handling.
    const QList<int> expected[] = {{1}, {}, {1}};
    for (const QList<int>& rows : expected) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row1, 1000);
        QCOMPARE(SelectedRows(*list), rows);
        QCOMPARE(list->currentRow(), 1);
    }
}

// QTEST_MAIN builds a QApplication, which the widget tests need. The moc include supplies the
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestKeywordList)
#include "test_keyword_list.moc"
