#pragma once

#include "app/CExpandProgressDlg.h"
#include "lookup/CExpandThread.h"
#include "lookup/CMyThread.h"
#include "lookup/KeywordRequest.h"
#include "lookup/SuggestionTable.h"
#include "platform/IUserPrompts.h"

#include <QByteArray>
#include <QCursor>
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <span>

namespace platform {
class BusyCursor;
}

namespace textout {
struct PageOutline;
}

namespace app {
class FileDrop;
class ListFilter;
} // namespace app

class CFilterBar;
class CHoverButton;
class CKeywordListCtrl;
class QAction;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;

// The main window: keyword field, Search, the results list, the text panel, a column
// of command buttons and the menu bar. Every user action and the search worker's
// completion notice arrive through OnCommand.
class CKeywordsDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kKeywordLimit = 300;

    // Command::flags.
    static constexpr unsigned kSeparatorBefore = 1; // a separator above it in its menu
    static constexpr unsigned kRadio = 2; // one of the checkable items of its submenu, one checked

    // One command of the window: where the user finds it and what runs it. The buttons,
    // the menu bar and OnCommand are all built from the table of these.
    struct Command {
        int menuId;                          // its menu item's command id
        int buttonId;                        // its button's control id; 0: no button
        CHoverButton* CKeywordsDlg::*button; // the member that holds the button
        int iconId;                          // the button's icon
        int tipId;                           // the button's tooltip string
        const char* menu;                    // the menu it is in; "Tools/Sub": a submenu
        const char* caption;                 // its menu item; '&' marks the mnemonic
        const char* shortcut;                // its menu item's key, as QKeySequence reads it
        unsigned flags;                      // kSeparatorBefore, kRadio
        void (CKeywordsDlg::*handler)();
    };
    // Every command, in menu order.
    static std::span<const Command> Commands();

    explicit CKeywordsDlg(QWidget* parent = nullptr);
    ~CKeywordsDlg() override;

    // Dispatches a command by the id in the low word of param; true when handled.
    bool OnCommand(unsigned param, qintptr extra = 0);

    // Moves the fields into the members (saveAndValidate) or the members into the fields.
    // Reading fails, with a message, when the keyword field holds too long a text.
    bool UpdateData(bool saveAndValidate = true);

    // Replaces the message boxes and the save dialog, for tests.
    void SetPrompts(std::unique_ptr<IUserPrompts> prompts);
    // Points later searches at another suggestion service (Google's), for tests.
    void SetServiceBase(const QByteArray& serviceBase) {
        m_serviceBases[lookup::Engine::Google] = serviceBase;
    }
    // Points later searches of an engine at another host, for tests.
    void SetServiceBase(lookup::Engine engine, const QByteArray& serviceBase) {
        m_serviceBases[engine] = serviceBase;
    }
    // The least time between two requests to the service's host, for tests and benchmarks
    // only.
    void SetExpansionPacing(std::chrono::milliseconds pacing) { m_expansionPacing = pacing; }

    // A search or an expansion runs.
    bool IsBusy() const { return m_busy != 0 || m_expansionsRunning > 0; }
    CKeywordListCtrl* Results() const { return m_results; }
    QLineEdit* KeywordField() const { return m_keywordEdit; }
    QPlainTextEdit* Panel() const { return m_panelEdit; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    // The menu item of a command of the table; nullptr for another id.
    QAction* MenuItem(int menuId) const;
    CMyThread* LastWorker() const { return m_worker.data(); }
    // The language and region searches ask for; the service's own choice at first.
    const lookup::QueryLocale& Locale() const { return m_locale; }
    // The running expansion and its progress dialog; none when no expansion runs.
    CExpandThread* Expansion() const;
    CExpandProgressDlg* ExpansionProgress() const { return m_progress.data(); }
    // The filter bar, built on first use.
    CFilterBar* FilterBar();

    // Opens a keyword list file in place of the list, as Open List... and a dropped file
    // do; a file that cannot be read leaves the list, its filter and the keyword field.
    void OpenList(const QString& path);

    QString m_keyword;      // the keyword field, as the last data exchange left it
    QByteArray m_panelText; // the text panel, UTF-8 with CR LF line ends

signals:
    // A command of the table is about to run its handler; menuId names it.
    void commandRouted(int menuId);

private:
    void OnInitDialog();
    void DoDataExchange(bool saveAndValidate, bool& ok);
    void BuildControls();
    void BuildMenu();
    void SetUpButtons();

    // The fields into the members; false, after "Enter Keyword!", when there is no keyword
    // (or, with blanksAreEmpty, only blanks).
    bool PullKeyword(bool blanksAreEmpty = false);
    void OnSearch();
    void StartSearch();
    void OnSearchDone();
    void OnSearchFailed(const QString& text);
    void OnExpandSearch();
    void OnLanguageAndRegion();
    void OnFilterList();
    void OnExpandSelected();
    void OnSourceWeb();
    void OnSourceYouTube();
    void OnSourceBing();
    void OnSourceDuckDuckGo();
    void OnSourceAll();
    void SetSource(lookup::SuggestionSource source);
    void OnOpenResults();
    // The phrase of the first selected row that is shown; empty, after "Select a phrase in
    // the list first.", when there is none.
    QString SelectedPhrase();
    // A list of a search or an expansion of keyword asked in market begins: the title of
    // its outline, the language of its groups and where what is added to it is asked.
    void BeginList(const QString& keyword, const lookup::QueryLocale& market);
    // A phrase's tooltip without its closing group and topic lines.
    QString TipBeforeGroup(int row) const;
    // The tooltip of a row's phrase from the lines before its group.
    void SetPhraseTip(int row, const QString& before);
    // The emptied list filled with rows whose Keyword cells hold phrases, each with its
    // group and topic in its tooltip.
    void FillList(const QList<QStringList>& rows, const QStringList& phrases);
    // The language whose word lists an expansion in market asks with and the groups sort by.
    static QString ListLanguage(const lookup::QueryLocale& market);
    void OnOpenList();
    void OnExportList();
    void CopyRows(const QList<QStringList>& rows);
    // An expansion of keyword; append: its phrases join the list instead of replacing it.
    void StartExpansion(const QString& keyword, bool append);
    void AppendExpansion(const lookup::ExpansionResult& result, const QStringList& plan);
    void CloseExpansionProgress(CExpandProgressDlg* progress);
    // Ends one expansion: its own progress dialog closes, its own plan names the requests.
    void OnExpansionEnded(const lookup::ExpansionResult& result, const QStringList& plan,
                          CExpandProgressDlg* progress, const QString& keyword,
                          const lookup::QueryLocale& market, bool append);
    void OnClearAll();
    void OnCopyText();
    void OnSaveText();
    void OnMetaTags();
    void OnWordsList();
    void OnCommaList();
    void OnHtmlOutline();
    void OnMarkdownOutline();
    // The shown rows' outline in the panel, rendered by render.
    void ShowOutline(QByteArray (*render)(const textout::PageOutline&));
    void OnHelp();
    void OnAbout();
    void OnExit();

    void SetBusy(bool busy);
    void ShowBusy();
    void ShowMessage(const QString& text, IUserPrompts::Icon icon = IUserPrompts::Icon::Warning);
    QString InitialSaveFolder() const;
    // False when the name rule turned chosen into path, a file the save dialog did not ask
    // about, and the user would not replace it.
    bool MayWrite(const QString& chosen, const QString& path);
    // True, after "Keywords list is empty!", when the list has no row, or rows but none
    // shown (emptyIsFine: a list without rows is not refused).
    bool RefuseEmptyList(bool emptyIsFine = false);

    QCursor m_arrowCursor;
    QCursor m_waitCursor;
    int m_busy = 0;              // a search runs; the end of any search clears it
    int m_expansionsRunning = 0; // expansions started whose end has not been handled
    std::unique_ptr<platform::BusyCursor> m_busyCursor; // shows m_waitCursor while busy
    CKeywordListCtrl* m_results = nullptr;
    CFilterBar* m_filterBar = nullptr;
    app::ListFilter* m_listFilter = nullptr;
    CHoverButton* m_saveButton = nullptr;
    CHoverButton* m_copyButton = nullptr;
    CHoverButton* m_clearButton = nullptr;
    CHoverButton* m_metaButton = nullptr;
    CHoverButton* m_wordsButton = nullptr;
    CHoverButton* m_commaButton = nullptr;
    CHoverButton* m_exitButton = nullptr;
    CHoverButton* m_searchButton = nullptr;
    lookup::QueryLocale m_locale; // asked for by every search; kept until the program ends
    QList<QPointer<CExpandThread>> m_expansions; // not owning; in the order started
    QPointer<CExpandProgressDlg> m_progress;     // the last started expansion's
    std::chrono::milliseconds m_expansionPacing = CExpandThread::kPacing;
    QPointer<CMyThread> m_worker;                                 // not owning; last started
    std::shared_ptr<const lookup::SuggestionTable> m_workerTable; // that worker's table
    QString m_workerKeyword;                                      // what that worker asked
    lookup::QueryLocale m_workerMarket;                           // where it asked
    QString m_listKeyword; // of the search, expansion or file that filled the list
    // Where that run asked (for a file: the market chosen when it was opened); the list's
    // additions ask there.
    lookup::QueryLocale m_listMarket;
    // Counts the lists opened from files: a search or an expansion started before the
    // last one ends without replacing it.
    int m_openedLists = 0;
    int m_workerOpenedLists = 0; // m_openedLists when the last search started
    QIcon m_icon;

    QString m_panelShown; // the panel's text as the last exchange to the fields left it
    QLineEdit* m_keywordEdit = nullptr;
    QPlainTextEdit* m_panelEdit = nullptr;
    QMenuBar* m_menuBar = nullptr;
    std::unique_ptr<IUserPrompts> m_prompts;
    app::FileDrop* m_fileDrop = nullptr; // owned by the window; opens a dropped file
    lookup::ServiceBases m_serviceBases;
};
