/*
 * Describes every command of the keywords dialog once, so that one table drives both the menu and
 * the command buttons. Each row holds, in order: the command ID; the dialog control ID with its
 * button member, icon and tooltip string (zero and nullptr for menu-only commands); the menu path
 * and item label; an optional shortcut; flags; and the handler member function.
 */
#include "app/CKeywordsDlg.h"

#include "res/ResourceIds.h"

// Menu 130 and the eight command buttons of template 102, one row per command.
std::span<const CKeywordsDlg::Command> CKeywordsDlg::Commands() {
    using namespace res;
    using D = CKeywordsDlg;
    // static constexpr keeps the array alive for the whole program, so the span returned below
    // never dangles and every call sees the same rows. Rows of one menu sit together in their
    // listed order. The five rows under "Tools/Suggestions From" carry kRadio, the meta-tags row
    // carries kSeparatorBefore, and every other row has no flags. An "&" in a label marks its
    // mnemonic letter.
    static constexpr Command kCommands[] = {
        {ID_FILE_OPEN_LIST, 0, nullptr, 0, 0, "File", "Open List...", "Ctrl+O", 0, &D::OnOpenList},
        {ID_FILE_SAVE, IDC_SAVE_TEXT, &D::m_saveButton, IDI_SAVE, IDS_TIP_SAVE, "File", "&Save",
         nullptr, 0, &D::OnSaveText},
        {ID_FILE_EXPORT, 0, nullptr, 0, 0, "File", "Export List...", nullptr, 0, &D::OnExportList},
        {ID_FILE_EXIT, IDC_EXIT, &D::m_exitButton, IDI_EXIT, IDS_TIP_EXIT, "File", "E&xit", nullptr,
         0, &D::OnExit},
        {ID_TOOLS_SEARCH, IDC_SEARCH, &D::m_searchButton, IDI_SEARCH, IDS_TIP_SEARCH, "Tools",
         "&Search", nullptr, 0, &D::OnSearch},
        {ID_TOOLS_EXPAND, 0, nullptr, 0, 0, "Tools", "Expand Search", "Ctrl+E", 0,
         &D::OnExpandSearch},
        {ID_TOOLS_EXPAND_SELECTED, 0, nullptr, 0, 0, "Tools", "Expand Selected Phrase",
         "Ctrl+Shift+E", 0, &D::OnExpandSelected},
        {ID_TOOLS_LOCALE, 0, nullptr, 0, 0, "Tools", "Language and Region...", nullptr, 0,
         &D::OnLanguageAndRegion},
        {ID_SOURCE_WEB, 0, nullptr, 0, 0, "Tools/Suggestions From", "Web Search", nullptr,
         D::kRadio, &D::OnSourceWeb},
        {ID_SOURCE_YOUTUBE, 0, nullptr, 0, 0, "Tools/Suggestions From", "YouTube", nullptr,
         D::kRadio, &D::OnSourceYouTube},
        {ID_SOURCE_BING, 0, nullptr, 0, 0, "Tools/Suggestions From", "Bing", nullptr, D::kRadio,
         &D::OnSourceBing},
        {ID_SOURCE_DUCKDUCKGO, 0, nullptr, 0, 0, "Tools/Suggestions From", "DuckDuckGo", nullptr,
         D::kRadio, &D::OnSourceDuckDuckGo},
        {ID_SOURCE_ALL, 0, nullptr, 0, 0, "Tools/Suggestions From", "All Web Engines", nullptr,
         D::kRadio, &D::OnSourceAll},
        {ID_TOOLS_FILTER, 0, nullptr, 0, 0, "Tools", "Filter List", "Ctrl+F", 0, &D::OnFilterList},
        {ID_TOOLS_OPEN_RESULTS, 0, nullptr, 0, 0, "Tools", "Open Search Results", "Ctrl+Return", 0,
         &D::OnOpenResults},
        {ID_TOOLS_CLEAR, IDC_CLEAR_ALL, &D::m_clearButton, IDI_CLEAR, IDS_TIP_CLEAR, "Tools",
         "Clear", nullptr, 0, &D::OnClearAll},
        {ID_TOOLS_COPY, IDC_COPY_TEXT, &D::m_copyButton, IDI_COPY, IDS_TIP_COPY, "Tools", "&Copy",
         nullptr, 0, &D::OnCopyText},
        {ID_TOOLS_META_TAGS, IDC_META_TAGS, &D::m_metaButton, IDI_META, IDS_TIP_META, "Tools",
         "Create HTML Meta Tags", nullptr, D::kSeparatorBefore, &D::OnMetaTags},
        {ID_TOOLS_COLUMN_LIST, IDC_WORDS_LIST, &D::m_wordsButton, IDI_WORDS, IDS_TIP_WORDS, "Tools",
         "Create Column Keyword List", nullptr, 0, &D::OnWordsList},
        {ID_TOOLS_COMMA_LIST, IDC_COMMA_LIST, &D::m_commaButton, IDI_COMMA, IDS_TIP_COMMA, "Tools",
         "Create Comma Separated List", nullptr, 0, &D::OnCommaList},
        {ID_TOOLS_HTML_OUTLINE, 0, nullptr, 0, 0, "Tools", "Create HTML Outline", nullptr, 0,
         &D::OnHtmlOutline},
        {ID_TOOLS_MARKDOWN_OUTLINE, 0, nullptr, 0, 0, "Tools", "Create Markdown Outline", nullptr,
         0, &D::OnMarkdownOutline},
        {ID_ABOUT_HELP, 0, nullptr, 0, 0, "About", "Help", nullptr, 0, &D::OnHelp},
        {IDM_ABOUTBOX, 0, nullptr, 0, 0, "About", "&About...", nullptr, 0, &D::OnAbout},
    };
    // The array converts to a span over all 24 rows, eight of which name a button.
    return kCommands;
}
