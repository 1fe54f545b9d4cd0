/*
 * The main keyword window. BuildControls lays out the template's controls and OnInitDialog adds
 * the menu, cursors and file drop; every button and menu item reaches its handler through
 * OnCommand and the Commands() table. A search runs on a CMyThread that reports back through
 * OnCommand or OnSearchFailed. Each expansion runs on its own CExpandThread with its own progress
 * dialog, and m_expansionsRunning drives the busy cursor. m_openedLists is counted up by every
 * opened list, and a search or expansion that sees a different count at its end drops its results.
 * The panel's text moves between m_panelText and the edit only through UpdateData.
 */
#include "app/CKeywordsDlg.h"

#include "app/CExpandProgressDlg.h"
#include "app/CLanguageRegionDlg.h"
#include "app/LocaleChoices.h"

#include "app/FileDrop.h"
#include "app/ListAddition.h"
#include "app/ListFilter.h"
#include "app/ResultRanking.h"
#include "controls/CAboutBoxDlg.h"
#include "controls/CFilterBar.h"
#include "controls/CHoverButton.h"
#include "listview/CFlatHeaderCtrl.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CMyThread.h"
#include "lookup/ExpansionPlan.h"
#include "lookup/KeywordListFile.h"
#include "platform/BusyCursor.h"
#include "platform/CDialogBuilder.h"
#include "platform/CTemplateLayout.h"
#include "platform/DesktopShell.h"
#include "platform/HelpKey.h"
#include "platform/HelpPage.h"
#include "platform/MenuBarKey.h"
#include "platform/ShortcutsFirst.h"
#include "res/DialogTemplate.h"
#include "res/Icons.h"
#include "res/ResourceIds.h"
#include "textout/KeywordText.h"
#include "textout/ListExport.h"
#include "textout/PanelText.h"
#include "textout/SaveText.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace {

// The filters offered when the panel's text is saved; the list export offers its own pair.
const QStringList kSaveFilters{QStringLiteral("Text Files (*.txt)"),
                               QStringLiteral("All Files (*.*)")};

} // namespace

// BuildControls must run first: OnInitDialog uses the menu bar, the list and the keyword field it
// creates. m_prompts starts as the Qt prompts until SetPrompts replaces it.
CKeywordsDlg::CKeywordsDlg(QWidget* parent)
    : QDialog(parent), m_icon(res::LoadIcon(res::IDR_MAINFRAME)),
      m_prompts(std::make_unique<CQtUserPrompts>()) {
    BuildControls();
    OnInitDialog();
}

CKeywordsDlg::~CKeywordsDlg() {
    // A closing window stops its expansions; a search still running is left to end.
    for (const QPointer<CExpandThread>& expansion : std::as_const(m_expansions)) {
        // A QPointer turns null once its thread object is deleted, so only expansions still alive
        // are canceled.
        if (expansion)
            expansion->Cancel();
    }
}

void CKeywordsDlg::SetPrompts(std::unique_ptr<IUserPrompts> prompts) {
    // Every message, file question and replace question of the window goes through m_prompts, so
    // this one call replaces them all.
    m_prompts = std::move(prompts);
}

// Builds the frame from the main template and puts the menu bar in the layout's menu slot, above a
// client widget that holds the template's controls.
void CKeywordsDlg::BuildControls() {
    const res::DialogTemplate& dialog = res::MainDialogTemplate();
    CDialogBuilder::SetUpFrame(*this, dialog);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // At its least the window is template 102; larger, the list and the panel grow.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    auto* client = new QWidget(this);
    layout->addWidget(client);

    // The factory makes the list view and, for a control whose id is some command's nonzero
    // buttonId, a hover button; for any other control it answers null.
    auto factory = [&](const res::ControlTemplate& control, QWidget* parentWidget) -> QWidget* {
        if (control.kind == res::ControlKind::ListView) {
            m_results = new CKeywordListCtrl(parentWidget);
            return m_results;
        }
        for (const Command& command : Commands()) {
            if (command.buttonId != control.id || command.buttonId == 0)
                continue;
            auto* button = new CHoverButton(parentWidget);
            button->setText(QString::fromUtf8(control.text));
            // command.button is a pointer to a member of this dialog, so the table says which
            // member receives the button.
            this->*command.button = button;
            const int id = control.id;
            // A click sends the same command parameter the menu item would, so both run one
            // handler; the id is copied because the template entry is not kept.
            connect(button, &QPushButton::clicked, this,
                    [this, id] { OnCommand(res::MakeCommandParam(id, 0)); });
            return button;
        }
        return nullptr;
    };
    CDialogBuilder builder(font());
    const std::vector<QWidget*> widgets = builder.Build(*client, dialog, factory);

    QLabel* findLabel = nullptr;
    // widgets[i] is read as the control of dialog.controls[i], so Build's result must follow the
    // template's order.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const res::ControlTemplate& control = dialog.controls[i];
        if (control.id == res::IDC_KEYWORD)
            m_keywordEdit = qobject_cast<QLineEdit*>(widgets[i]);
        else if (control.id == res::IDC_PANEL_TEXT)
            m_panelEdit = qobject_cast<QPlainTextEdit*>(widgets[i]);
        else if (control.kind == res::ControlKind::Label)
            findLabel = qobject_cast<QLabel*>(widgets[i]);
    }
    // The template must hold the keyword field, the panel, the list view and a label; the rest of
    // the window uses them without checking.
    Q_ASSERT(m_keywordEdit && m_panelEdit && m_results && findLabel);

    // The label's mnemonic moves focus to the keyword field, and its text names that field for
    // screen readers.
    findLabel->setBuddy(m_keywordEdit);
    m_keywordEdit->setAccessibleName(findLabel->text());
    m_panelEdit->setAccessibleName(tr("Text panel"));
    // Tab leaves the panel instead of typing a tab into it.
    m_panelEdit->setTabChangesFocus(true);
    m_results->setAccessibleName(tr("Similar keywords"));

    // The filter bar is built when first opened: the first paint does not wait for it.
    m_listFilter = new app::ListFilter(*m_results, this);
    // The list asks for a copy of rows; CopyRows puts them on the clipboard as tab-separated text.
    connect(m_results, &CKeywordListCtrl::copyRequested, this, &CKeywordsDlg::CopyRows);
    // Enter in the keyword field searches; it never closes the window.
    connect(m_keywordEdit, &QLineEdit::returnPressed, this,
            [this] { OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)); });
}

// Made once, on first use, and kept; later calls return the same bar.
CFilterBar* CKeywordsDlg::FilterBar() {
    if (m_filterBar)
        return m_filterBar;
    // It sits between the list and the text panel, and comes after the list in the tab
    // order.
    QWidget* client = m_results->parentWidget();
    // One name per PhraseGroup, from 0 up to kPhraseGroupCount, in the enum's order.
    QStringList groups;
    for (int group = 0; group < lookup::kPhraseGroupCount; ++group)
        groups << lookup::PhraseGroupName(static_cast<lookup::PhraseGroup>(group));
    m_filterBar = new CFilterBar(groups, client);
    // The client's layout must be the CTemplateLayout the builder made; the strip is attached to
    // the list so it sits under it.
    static_cast<CTemplateLayout*>(client->layout())->AttachStrip(m_results, m_filterBar);
    QWidget::setTabOrder(m_results, m_filterBar->Field());
    QWidget::setTabOrder(m_filterBar->Field(), m_filterBar->GroupBox());
    QWidget::setTabOrder(m_filterBar->GroupBox(), m_filterBar->TopicBox());
    QWidget::setTabOrder(m_filterBar->TopicBox(), m_filterBar->CloseButton());
    m_listFilter->AttachBar(*m_filterBar);
    // The file drop exists only after OnInitDialog; when it does, a file dropped on the bar opens
    // as a list too.
    if (m_fileDrop)
        m_fileDrop->Watch(*m_filterBar);
    // hadFocus says whether the focus was inside the bar as it closed; only then is the focus
    // moved.
    connect(m_filterBar, &CFilterBar::closed, this, [this](bool hadFocus) {
        if (!hadFocus)
            return;
        // Emptied by Clear, the list has nothing to act on: the next thing typed is a keyword.
        QWidget* next =
            m_results->rowCount() > 0 ? static_cast<QWidget*>(m_results) : m_keywordEdit;
        next->setFocus(Qt::OtherFocusReason);
    });
    return m_filterBar;
}

// Builds the menus from the Commands() table. A menu path "Top/Sub" makes the top menu "Top" once
// and a submenu "Sub" under it; everything after the first slash names the submenu. Both paths and
// titles are keys of one map, so each is made once.
void CKeywordsDlg::BuildMenu() {
    std::map<QString, QMenu*> menus;
    std::map<QMenu*, QActionGroup*> radioGroups;
    for (const Command& command : Commands()) {
        const QString path = QString::fromUtf8(command.menu);
        QMenu*& menu = menus[path];
        if (!menu) {
            const QString title = path.section(u'/', 0, 0);
            QMenu*& top = menus[title];
            if (!top)
                top = m_menuBar->addMenu(title);
            menu = title == path ? top : top->addMenu(path.section(u'/', 1));
        }
        if (command.flags & kSeparatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(QString::fromUtf8(command.caption));
        action->setData(command.menuId);
        if (command.flags & kRadio) {
            // Radio items are grouped per menu, so each menu holds at most one checked choice
            // among them.
            QActionGroup*& group = radioGroups[menu];
            if (!group)
                group = new QActionGroup(menu);
            action->setCheckable(true);
            // Only the first radio item added to a menu's group starts checked.
            action->setChecked(group->actions().isEmpty()); // the first is the choice at start
            group->addAction(action);
        }
        if (command.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
        const int id = command.menuId;
        // On the next pass of the event loop, as a button's click arrives: a command that
        // opens a modal window must not keep the caller (a screen reader's menu call
        // among them) waiting until that window closes.
        connect(action, &QAction::triggered, this, [this, id] {
            // Queued: the handler runs on the next pass of the event loop, after the menu has
            // returned.
            QMetaObject::invokeMethod(
                this, [this, id] { OnCommand(res::MakeCommandParam(id, 0)); },
                Qt::QueuedConnection);
        });
    }
}

// Walks the menu bar breadth first, opening every submenu, and returns the first item that is not
// a separator whose data equals menuId; null when none has it.
QAction* CKeywordsDlg::MenuItem(int menuId) const {
    QList<QAction*> items = m_menuBar->actions();
    while (!items.isEmpty()) {
        QAction* item = items.takeFirst();
        if (item->menu())
            items += item->menu()->actions();
        else if (!item->isSeparator() && item->data().toInt() == menuId)
            return item;
    }
    return nullptr;
}

// The menu must exist before OpenMenusByKey reads it. UpdateData(false) then copies m_keyword and
// m_panelText into the empty controls.
void CKeywordsDlg::OnInitDialog() {
    BuildMenu();
    platform::OpenMenusByKey(*m_menuBar);
    new platform::ShortcutsFirst(*this);
    m_arrowCursor = QCursor(Qt::ArrowCursor);
    m_waitCursor = QCursor(Qt::WaitCursor);
    // The busy cursor covers the client widget that holds the controls; the menu bar lies outside
    // it.
    m_busyCursor = std::make_unique<platform::BusyCursor>(*m_results->parentWidget(), m_waitCursor);
    m_busy = 0;
    UpdateData(false);
    SetUpButtons();
    // X11 and Wayland give a program no system menu, so the About item lives only in the
    // About menu.
    setWindowIcon(m_icon);
    platform::IgnoreHelpKey(*this);
    // A file dropped on the window opens as a keyword list, as OnOpenList's choice would.
    m_fileDrop = new app::FileDrop(*this, [this](const QString& path) { OpenList(path); });
    m_keywordEdit->setFocus(Qt::OtherFocusReason);
}

// Gives each command's button its icon and tip; a command without a button member, or whose button
// was not built, is skipped.
void CKeywordsDlg::SetUpButtons() {
    for (const Command& command : Commands()) {
        if (CHoverButton* button = command.button ? this->*command.button : nullptr) {
            button->LoadIcons(command.iconId, 0);
            button->SetTip(command.tipId, true);
        }
    }
}

// false copies the members into the controls; true reads the controls back and returns false when
// the keyword is too long.
bool CKeywordsDlg::UpdateData(bool saveAndValidate) {
    bool ok = true;
    DoDataExchange(saveAndValidate, ok);
    return ok;
}

void CKeywordsDlg::DoDataExchange(bool saveAndValidate, bool& ok) {
    if (!saveAndValidate) {
        // The limit is set before the text, so a longer m_keyword is shown cut to kKeywordLimit.
        m_keywordEdit->setMaxLength(kKeywordLimit);
        m_keywordEdit->setText(m_keyword);
        m_panelEdit->setPlainText(textout::DisplayFromPanelText(m_panelText));
        // The raw text shown is kept so that reading back can tell whether the user edited the
        // panel.
        m_panelShown = m_panelEdit->document()->toRawText();
        return;
    }
    const QString keyword = m_keywordEdit->text();
    // Over the limit, m_keyword keeps its old value, the panel is not read and the focus returns
    // to the field.
    if (keyword.size() > kKeywordLimit) {
        ShowMessage(tr("Please enter no more than %1 characters.").arg(kKeywordLimit));
        m_keywordEdit->setFocus(Qt::OtherFocusReason);
        ok = false;
        return;
    }
    m_keyword = keyword;
    // The panel cannot hold every generated text as it is (a U+2029 inside a keyword turns
    // into a paragraph break), so a panel the user left alone keeps the string it shows.
    const QString shown = m_panelEdit->document()->toRawText();
    // A changed panel is converted back from its display form; an unchanged one keeps m_panelText
    // byte for byte.
    if (shown != m_panelShown)
        m_panelText = textout::PanelTextFromDisplay(shown);
}

// The command id is the parameter's low 16 bits: MakeCommandParam(id, 0) gives id back here.
// Returns true when something handled it. ID_SEARCH_DONE arrives from the search worker through
// its host.
bool CKeywordsDlg::OnCommand(unsigned param, qintptr /*extra*/) {
    const int id = static_cast<int>(param & 0xFFFFu);
    switch (id) {
    case res::ID_SEARCH_DONE:
        OnSearchDone();
        return true;
    case res::IDOK:
        return true; // Enter never closes the window
    case res::IDCANCEL:
        reject();
        return true;
    default:
        break;
    }
    // A button and its menu item run one handler.
    for (const Command& command : Commands()) {
        if (id == command.menuId || (command.buttonId != 0 && id == command.buttonId)) {
            emit commandRouted(command.menuId);
            (this->*command.handler)();
            return true;
        }
    }
    return false;
}

// Reads the controls, then asks for a keyword when there is none. With blanksAreEmpty a keyword of
// blanks alone counts as missing; OnSearch passes no argument and OnExpandSearch passes true.
bool CKeywordsDlg::PullKeyword(bool blanksAreEmpty) {
    if (!UpdateData(true))
        return false;
    if (blanksAreEmpty ? !m_keyword.trimmed().isEmpty() : !m_keyword.isEmpty())
        return true;
    ShowMessage(QStringLiteral("Enter Keyword!"));
    m_keywordEdit->setFocus(Qt::OtherFocusReason);
    return false;
}

void CKeywordsDlg::OnSearch() {
    if (PullKeyword())
        StartSearch();
}

// The host's callbacks hold a QPointer, so a report that arrives after the window is gone does
// nothing.
void CKeywordsDlg::StartSearch() {
    SetBusy(true);
    const QPointer<CKeywordsDlg> self(this);
    CMyThread::Host host;
    host.sendCommand = [self](unsigned param, qintptr extra) {
        if (self)
            self->OnCommand(param, extra);
    };
    host.showMessage = [self](const QString& text) {
        if (self)
            self->ShowMessage(text);
    };
    host.searchFailed = [self](const QString& text) {
        if (self)
            self->OnSearchFailed(text);
    };
    auto* worker = new CMyThread(std::move(host), m_serviceBases, m_locale, m_expansionPacing);
    m_worker = worker;
    // The table, keyword, market and opened-lists count are taken as the search starts, so
    // OnSearchDone reads what this search was asked and is filled into.
    m_workerTable = worker->Table();
    m_workerKeyword = m_keyword.simplified();
    m_workerMarket = m_locale;
    m_workerOpenedLists = m_openedLists;
    // The worker gets the keyword as typed, in UTF-8; the list's title gets the simplified form.
    worker->m_keyword = m_keyword.toUtf8();
    worker->start();
}

// The busy flag drops first, also when the results are thrown away. A null table leaves the list
// empty.
void CKeywordsDlg::OnSearchDone() {
    SetBusy(false);
    if (m_workerOpenedLists != m_openedLists)
        return; // a list opened since the search started stays
    m_results->setRowCount(0);
    if (!m_workerTable)
        return;
    BeginList(m_workerKeyword, m_workerMarket);
    QList<QStringList> rows;
    QStringList phrases;
    // phrases runs in step with rows: each row is rank, keyword, counter, and its keyword is also
    // the phrase.
    for (const app::ResultRow& row : app::RankSuggestions(*m_workerTable)) {
        phrases.append(QString::fromUtf8(row.keyword));
        rows.append({QString::fromUtf8(row.rank), phrases.back(), QString::fromUtf8(row.counter)});
    }
    FillList(rows, phrases);
}

// Tips are made from the phrases before the rows go in; TopicsFilled and Refresh then let the
// filter see the new rows.
void CKeywordsDlg::FillList(const QList<QStringList>& rows, const QStringList& phrases) {
    m_results->AppendRows(rows, m_listFilter->TipsForFill(phrases));
    m_listFilter->TopicsFilled();
    m_listFilter->Refresh();
}

// lookup::ExpansionLanguage decides from the market's language, the system locale's name and the
// languages that have word lists.
QString CKeywordsDlg::ListLanguage(const lookup::QueryLocale& market) {
    return lookup::ExpansionLanguage(market.language, QLocale::system().name(),
                                     lookup::WordListLanguages());
}

// The list remembers its keyword and market: an expansion that adds to it later asks in this
// market.
void CKeywordsDlg::BeginList(const QString& keyword, const lookup::QueryLocale& market) {
    m_listKeyword = keyword;
    m_listMarket = market;
    m_listFilter->SetLanguage(ListLanguage(market));
    m_listFilter->SetTitle(keyword, market.region);
}

// Drops the filter's own lines from the end of the keyword cell's tip and keeps what came before;
// a tip of three lines whose last two are filter lines becomes its first line.
QString CKeywordsDlg::TipBeforeGroup(int row) const {
    const QTableWidgetItem* cell = m_results->item(row, CKeywordListCtrl::Keyword);
    QStringList lines = cell ? cell->toolTip().split(u'\n') : QStringList();
    while (!lines.isEmpty() && app::ListFilter::IsTipLine(lines.back()))
        lines.removeLast();
    return lines.join(u'\n');
}

// With nothing before it, the tip is the filter's tip alone.
void CKeywordsDlg::SetPhraseTip(int row, const QString& before) {
    const QString tip = m_listFilter->RowTip(row);
    m_results->SetToolTip(row, CKeywordListCtrl::Keyword,
                          before.isEmpty() ? tip : before + u'\n' + tip);
}

void CKeywordsDlg::OnExpandSearch() {
    // Blanks alone would ask the service for bare letters and question words.
    if (PullKeyword(true))
        StartExpansion(m_keyword, false);
}

void CKeywordsDlg::OnExpandSelected() {
    // SelectedPhrase has already told the user when nothing is selected.
    if (const QString phrase = SelectedPhrase(); !phrase.isEmpty())
        StartExpansion(phrase, true);
}

// Adding to the list asks in the list's market; a new list asks in the one chosen now. Both use
// the source chosen now. The bar's maximum is the plan times the engines: 30 phrases over 3
// engines make 90 requests.
void CKeywordsDlg::StartExpansion(const QString& keyword, bool append) {
    // A list holds one market: what is added to it is asked where the list was, from the
    // source chosen now; a new list is asked where the user chose now.
    lookup::QueryLocale market = append ? m_listMarket : m_locale;
    market.source = m_locale.source;
    const QStringList plan =
        lookup::BuildExpansionPlan(keyword, lookup::WordListsFor(ListLanguage(market)));
    const QString named = keyword.simplified();
    // Each engine of the source asks the whole plan.
    const auto requests = plan.size() * lookup::EnginesOf(market.source).size();
    auto* progress =
        new CExpandProgressDlg(named, static_cast<int>(requests), this, app::LocaleCodes(market));
    const QPointer<CKeywordsDlg> self(this);
    const QPointer<CExpandProgressDlg> ownProgress(progress);
    CExpandThread::Host host;
    host.ended = [self, plan, ownProgress, named, market, append,
                  opened = m_openedLists](const lookup::ExpansionResult& result) {
        if (!self)
            return;
        if (opened != self->m_openedLists) {
            // A list opened since the expansion started stays; its end only closes.
            self->CloseExpansionProgress(ownProgress.data());
            // The count never goes below zero.
            self->m_expansionsRunning = std::max(0, self->m_expansionsRunning - 1);
            self->ShowBusy();
            return;
        }
        self->OnExpansionEnded(result, plan, ownProgress.data(), named, market, append);
    };
    auto* expansion =
        new CExpandThread(std::move(host), plan, m_serviceBases, m_expansionPacing, market);
    // Threads already deleted have null pointers; removing them keeps the list to live expansions.
    m_expansions.removeAll(nullptr);
    m_expansions.append(expansion);
    ++m_expansionsRunning;
    ShowBusy();

    // Several expansions may run at once; m_progress points only at the newest one's dialog.
    m_progress = progress;
    // Cancel, Escape and the close box: the request in flight is abandoned at once, and
    // the list fills with what was found when the expansion hands over its end.
    const QPointer<CExpandThread> running(expansion);
    // The thread may be gone already; the dialog closes either way. Once it is deleted, the
    // QPointer in the end callback is null and CloseExpansionProgress ignores it.
    connect(progress, &CExpandProgressDlg::canceled, this, [this, running, progress] {
        if (running)
            running->Cancel();
        CloseExpansionProgress(progress);
    });
    // The progress dialog receives these signals, so they stop when it is deleted.
    connect(expansion, &CExpandThread::progressed, progress, &CExpandProgressDlg::SetProgress);
    connect(expansion, &CExpandThread::engineStopped, progress,
            &CExpandProgressDlg::NoteEngineStopped);
    // show does not block: the window keeps running while the expansion works.
    progress->show();
    expansion->start();
}

// The expansion started last that still exists; null when none does.
CExpandThread* CKeywordsDlg::Expansion() const {
    for (auto expansion = m_expansions.crbegin(); expansion != m_expansions.crend(); ++expansion) {
        if (*expansion)
            return expansion->data();
    }
    return nullptr;
}

void CKeywordsDlg::CloseExpansionProgress(CExpandProgressDlg* progress) {
    if (!progress)
        return;
    // Hidden at once so it vanishes now, though the object lives until the event loop deletes it.
    progress->hide();
    // Later: this may run inside one of the dialog's own signals.
    progress->deleteLater();
    if (m_progress == progress)
        m_progress = nullptr;
}

// Closes this expansion's dialog and counts it done before touching the list.
void CKeywordsDlg::OnExpansionEnded(const lookup::ExpansionResult& result, const QStringList& plan,
                                    CExpandProgressDlg* progress, const QString& keyword,
                                    const lookup::QueryLocale& market, bool append) {
    CloseExpansionProgress(progress);
    m_expansionsRunning = std::max(0, m_expansionsRunning - 1);
    ShowBusy();
    // An expansion that found nothing leaves the list as it was.
    if (append) {
        // Adding always runs, even with nothing found; AddToList works out what is new.
        AppendExpansion(result, plan);
    } else if (!result.keywords.empty()) {
        // A new list is what the expansion adds to an empty one.
        m_results->setRowCount(0);
        BeginList(keyword, market);
        AppendExpansion(result, plan);
    }
    // DescribeExpansionEnd words its report for adding to a list or filling one; an empty report
    // shows nothing.
    const auto use = append ? lookup::ListUse::AddedTo : lookup::ListUse::Filled;
    if (const QString message = lookup::DescribeExpansionEnd(result, use); !message.isEmpty())
        ShowMessage(message);
}

void CKeywordsDlg::AppendExpansion(const lookup::ExpansionResult& result, const QStringList& plan) {
    // AddToList compares the result with the list's current texts: it gives the new rows, what
    // found each of them, and for earlier rows found again, the text of who found them.
    const app::ListAddition addition = app::AddToList(m_results->RowTexts(), result, plan);
    QHash<int, QString> foundAgain;
    for (const auto& [row, foundBy] : addition.foundAgain)
        foundAgain.insert(row, foundBy);
    // The new rows start at the old row count.
    const int first = m_results->rowCount();
    m_results->AppendRows(addition.rows);
    // New rows make new topics: every earlier row's tooltip names its topic anew, after the
    // lines before its group and topic and what this run found of it.
    for (int row = 0; row < first; ++row) {
        QString before = TipBeforeGroup(row);
        if (const auto again = foundAgain.constFind(row); again != foundAgain.cend())
            before = before.isEmpty() ? *again : before + u'\n' + *again;
        SetPhraseTip(row, before);
    }
    // foundBy[i] belongs to the i-th new row, which sits at first + i.
    for (int i = 0; i < addition.foundBy.size(); ++i)
        SetPhraseTip(first + i, addition.foundBy[i]);
    m_listFilter->Refresh();
}

// Walks only the rows the filter shows, in their order, and returns the first selected one whose
// simplified keyword is not empty; a selected row the filter hides is never used.
QString CKeywordsDlg::SelectedPhrase() {
    for (const int row : m_results->ShownRows()) {
        if (!m_results->selectionModel()->rowIntersectsSelection(row, QModelIndex()))
            continue;
        if (const QString phrase =
                m_results->item(row, CKeywordListCtrl::Keyword)->text().simplified();
            !phrase.isEmpty())
            return phrase;
    }
    ShowMessage(QStringLiteral("Select a phrase in the list first."));
    return {};
}

// Each source item sets only m_locale.source; the next search or expansion asks there.
void CKeywordsDlg::OnSourceWeb() {
    SetSource(lookup::SuggestionSource::Web);
}

void CKeywordsDlg::OnSourceYouTube() {
    SetSource(lookup::SuggestionSource::YouTube);
}

void CKeywordsDlg::OnSourceBing() {
    SetSource(lookup::SuggestionSource::Bing);
}

void CKeywordsDlg::OnSourceDuckDuckGo() {
    SetSource(lookup::SuggestionSource::DuckDuckGo);
}

void CKeywordsDlg::OnSourceAll() {
    SetSource(lookup::SuggestionSource::AllWeb);
}

// Checks the source's radio item and names it in the title; a source missing from kChoices changes
// only m_locale.source.
void CKeywordsDlg::SetSource(lookup::SuggestionSource source) {
    m_locale.source = source;
    struct Choice {
        lookup::SuggestionSource source;
        int menuId;
        const char* title;
    };
    static constexpr Choice kChoices[] = {
        {lookup::SuggestionSource::Web, res::ID_SOURCE_WEB, "Orvalis"},
        {lookup::SuggestionSource::YouTube, res::ID_SOURCE_YOUTUBE, "Orvalis - YouTube"},
        {lookup::SuggestionSource::Bing, res::ID_SOURCE_BING, "Orvalis - Bing"},
        {lookup::SuggestionSource::DuckDuckGo, res::ID_SOURCE_DUCKDUCKGO, "Orvalis - DuckDuckGo"},
        {lookup::SuggestionSource::AllWeb, res::ID_SOURCE_ALL, "Orvalis - All Engines"},
    };
    for (const Choice& choice : kChoices) {
        if (choice.source != source)
            continue;
        if (QAction* item = MenuItem(choice.menuId))
            item->setChecked(true);
        // The user sees where the phrases come from.
        setWindowTitle(QString::fromLatin1(choice.title));
    }
}

void CKeywordsDlg::OnOpenResults() {
    const QString phrase = SelectedPhrase();
    if (phrase.isEmpty())
        return;
    // StrictMode takes the address's bytes as they are; when the desktop does not open the page,
    // the window beeps.
    const QUrl page =
        QUrl::fromEncoded(lookup::SearchResultsAddress(phrase, m_locale), QUrl::StrictMode);
    if (!platform::OpenInDesktop(page))
        platform::Beep();
}

// Canceling the dialog leaves the market as it was.
void CKeywordsDlg::OnLanguageAndRegion() {
    CLanguageRegionDlg dialog(m_locale, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog chooses the language and region; the source stays.
    const lookup::SuggestionSource source = m_locale.source;
    m_locale = dialog.Chosen();
    m_locale.source = source;
    // The menu shows the choice, so that it is seen without opening the dialog.
    if (QAction* item = MenuItem(res::ID_TOOLS_LOCALE))
        item->setText(app::LocaleMenuCaption(m_locale));
}

void CKeywordsDlg::OnFilterList() {
    // The first call builds the bar; Refresh then applies whatever the bar holds.
    FilterBar()->OpenAndFocus();
    m_listFilter->Refresh();
}

void CKeywordsDlg::OnOpenList() {
    static const QStringList kFilters{QStringLiteral("Keyword lists (*.csv *.tsv *.txt)"),
                                      QStringLiteral("All files (*)")};
    // A folder that is not there would be offered as the file's name.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If the documents folder is missing the home folder is offered instead.
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString path = m_prompts->AskOpenPath(this, folder, kFilters);
    if (!path.isEmpty())
        OpenList(path);
}

// A failure shows its text and changes nothing, not even the opened-lists count.
void CKeywordsDlg::OpenList(const QString& path) {
    const lookup::OpenedList opened = lookup::OpenKeywordList(path, ListLanguage(m_locale));
    if (!opened.failure.isEmpty()) {
        ShowMessage(opened.failure);
        return;
    }
    const lookup::KeywordListFile& list = opened.list;
    // Counted before anything else changes: a search or expansion still running now drops its
    // results when it ends.
    ++m_openedLists;
    // Emptied before the new phrases are grouped: emptying a long list clears the filter's
    // cache of groups.
    m_results->setRowCount(0);
    BeginList(list.keyword, m_locale);
    QList<QStringList> rows;
    QStringList phrases;
    rows.reserve(list.rows.size());
    phrases.reserve(list.rows.size());
    for (const lookup::ListRow& row : list.rows) {
        rows.append({QString::number(row.rank), row.phrase, row.counter});
        phrases.append(row.phrase);
    }
    FillList(rows, phrases);
    // Only the keyword field: the panel may hold edits not yet read.
    m_keyword = list.keyword.left(kKeywordLimit);
    m_keywordEdit->setText(m_keyword);
    if (!opened.note.isEmpty())
        ShowMessage(opened.note);
}

// Exports the rows as the filter shows them.
void CKeywordsDlg::OnExportList() {
    if (RefuseEmptyList())
        return;
    static const QStringList kFilters{QStringLiteral("CSV Files (*.csv)"),
                                      QStringLiteral("Tab-Separated Files (*.tsv)")};
    QString filter;
    const QString chosen = m_prompts->AskSavePath(this, InitialSaveFolder(), kFilters, &filter);
    if (chosen.isEmpty())
        return;
    textout::ExportFormat format = textout::ExportFormat::Csv;
    // TSV only when the TSV filter was chosen; any other answer means CSV. The name rule may
    // change the name and, through format, the kind written.
    const QString path = textout::ApplyExportNameRule(
        chosen, filter == kFilters[1] ? textout::ExportFormat::Tsv : textout::ExportFormat::Csv,
        &format);
    // When the rule changed the name, replacing an existing file is asked here.
    if (!MayWrite(chosen, path))
        return;
    const QList<QStringList> table = m_results->TableAsShown();
    const QByteArray bytes =
        format == textout::ExportFormat::Csv ? textout::MakeCsv(table) : textout::MakeTsv(table);
    const textout::SaveOutcome outcome = textout::SaveTextFile(path, bytes);
    if (outcome.result != textout::SaveOutcome::Result::Saved) {
        // A failed write shows a stop icon; any other failure a warning.
        ShowMessage(tr("Could not export the list to %1:\n%2")
                        .arg(QDir::toNativeSeparators(path), outcome.errorText),
                    outcome.result == textout::SaveOutcome::Result::WriteFailed
                        ? IUserPrompts::Icon::Stop
                        : IUserPrompts::Icon::Warning);
    }
}

void CKeywordsDlg::CopyRows(const QList<QStringList>& rows) {
    // The TSV bytes are read as UTF-8 into the clipboard's text.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(textout::MakeTsv(rows)));
}

void CKeywordsDlg::OnSearchFailed(const QString& text) {
    // The busy flag drops before the message, so the cursor is normal while it shows.
    SetBusy(false);
    ShowMessage(text);
}

void CKeywordsDlg::OnMetaTags() {
    // Without emptyIsFine, an empty list is refused too.
    if (RefuseEmptyList())
        return;
    m_panelText = textout::MakeMetaTag(m_results->ShownKeywords());
    UpdateData(false);
}

void CKeywordsDlg::OnWordsList() {
    // emptyIsFine: an empty list gives an empty panel instead of a message.
    if (RefuseEmptyList(true))
        return;
    m_panelText = textout::MakeColumnList(m_results->ShownKeywords());
    UpdateData(false);
}

void CKeywordsDlg::OnCommaList() {
    if (RefuseEmptyList(true))
        return;
    m_panelText = textout::MakeCommaList(m_results->ShownKeywords());
    UpdateData(false);
}

void CKeywordsDlg::OnHtmlOutline() {
    ShowOutline(textout::MakeHtmlOutline);
}

void CKeywordsDlg::OnMarkdownOutline() {
    ShowOutline(textout::MakeMarkdownOutline);
}

// render turns the outline built from the rows shown, under the list's keyword, into the panel's
// bytes.
void CKeywordsDlg::ShowOutline(QByteArray (*render)(const textout::PageOutline&)) {
    if (RefuseEmptyList())
        return;
    m_panelText =
        render(textout::BuildPageOutline(m_listFilter->ShownOutlineSource(m_listKeyword)));
    UpdateData(false);
}

void CKeywordsDlg::OnCopyText() {
    // The controls are read first so that edits typed into the panel are copied.
    UpdateData(true);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(m_panelText));
}

// The program's folder when it can be written to, else the documents folder.
QString CKeywordsDlg::InitialSaveFolder() const {
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(programFolder).isWritable())
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Saving "list" as "list.txt" over an existing file asks here; a name the dialog returned
// unchanged was already asked about.
bool CKeywordsDlg::MayWrite(const QString& chosen, const QString& path) {
    // The save dialog asked only about the name it was given.
    return path == chosen || !QFileInfo::exists(path) || m_prompts->ConfirmReplace(this, path);
}

bool CKeywordsDlg::RefuseEmptyList(bool emptyIsFine) {
    // An empty list gives the column and comma lists an empty panel; rows the filter hides
    // all of are refused by every generator.
    if (m_results->ShownRowCount() > 0 || (emptyIsFine && m_results->rowCount() == 0))
        return false;
    ShowMessage(QStringLiteral("Keywords list is empty!"));
    return true;
}

void CKeywordsDlg::OnSaveText() {
    // Save what the panel shows, typed edits included.
    UpdateData(true);
    if (m_panelText.isEmpty()) {
        ShowMessage(QStringLiteral("There is no text to save!"));
        return;
    }
    // The save is refused above when the panel is empty.
    const QString chosen = m_prompts->AskSavePath(this, InitialSaveFolder(), kSaveFilters);
    if (chosen.isEmpty())
        return;
    // The name rule may give the chosen name another form, so replacing is asked again through
    // MayWrite.
    const QString path = textout::ApplySaveNameRule(chosen);
    if (!MayWrite(chosen, path))
        return;
    const textout::SaveOutcome outcome = textout::SaveTextFile(path, m_panelText);
    switch (outcome.result) {
    case textout::SaveOutcome::Result::Saved:
        break;
    case textout::SaveOutcome::Result::OpenFailed:
        ShowMessage(QStringLiteral("Could not save symbol list file"));
        break;
    case textout::SaveOutcome::Result::WriteFailed:
        ShowMessage(
            tr("Could not write %1:\n%2").arg(QDir::toNativeSeparators(path), outcome.errorText),
            IUserPrompts::Icon::Stop);
        break;
    }
}

// The keyword is cleared and shown first, then the list and the filter bar, built or not, then the
// panel.
void CKeywordsDlg::OnClearAll() {
    m_keyword.clear();
    UpdateData(false);
    m_results->setRowCount(0);
    if (m_filterBar)
        m_filterBar->CloseAndReset();
    m_panelText.clear();
    UpdateData(false);
}

void CKeywordsDlg::OnHelp() {
    platform::OpenInDesktop(platform::HelpPageUrl()); // nothing is reported when no browser opens
}

void CKeywordsDlg::OnAbout() {
    CAboutBoxDlg about(this);
    about.exec();
}

void CKeywordsDlg::OnExit() {
    // Closes the window as rejected, the same result Cancel gives.
    done(QDialog::Rejected);
}

void CKeywordsDlg::SetBusy(bool busy) {
    // The flag is for the search alone; running expansions are counted apart, and ShowBusy reads
    // both through IsBusy.
    m_busy = busy ? 1 : 0;
    ShowBusy();
}

void CKeywordsDlg::ShowBusy() {
    m_busyCursor->SetBusy(IsBusy());
}

// Every message goes through m_prompts, so the prompts set by SetPrompts decide how it shows.
void CKeywordsDlg::ShowMessage(const QString& text, IUserPrompts::Icon icon) {
    m_prompts->ShowMessage(this, text, icon);
}
