#pragma once

#include "app/CKeywordsDlg.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CLookupThread.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <memory>

// The main window as the app tests drive it: fake prompts that answer for the user and
// record what they were asked, aimed at a local service when one is given, shown and
// active.
struct MainWindowFixture {
    std::shared_ptr<PromptLog> log;
    std::unique_ptr<CKeywordsDlg> dialog;

    // A new window in place of the last one; false when it did not become active.
    [[nodiscard]] bool Start(const QByteArray& serviceBase = {}) {
        dialog.reset();
        log = std::make_shared<PromptLog>();
        dialog = std::make_unique<CKeywordsDlg>();
        dialog->SetPrompts(std::make_unique<FakePrompts>(log));
        if (!serviceBase.isEmpty())
            dialog->SetServiceBase(serviceBase);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return QTest::qWaitForWindowActive(dialog.get());
    }

    void Stop() { dialog.reset(); }

    // No search, no expansion and no lookup thread runs any more.
    bool Idle() const {
        return !dialog->Expansion() && !dialog->IsBusy() && CLookupThread::RunningCount() == 0;
    }
};

// The texts of one column of the list, in row order.
inline QStringList ColumnTexts(const CKeywordListCtrl& list, int column) {
    QStringList texts;
    for (const QStringList& row : list.RowTexts())
        texts << row.value(column);
    return texts;
}
