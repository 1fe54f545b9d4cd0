/*
 * Implements the prompts with real Qt dialogs, each run modally over owner with the application's
 * name as the caption. Message texts are shown as plain text. The file dialogs return the first
 * selected path, or an empty string when the user cancels.
 */
#include "platform/IUserPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

void CQtUserPrompts::ShowMessage(QWidget* owner, const QString& text, Icon icon) {
    // The Stop icon shows as Critical; every other icon shows as Warning.
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::Warning,
                    QCoreApplication::applicationName(), text, QMessageBox::Ok, owner);
    // Messages quote keywords, phrases and file names, which are never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool CQtUserPrompts::ConfirmReplace(QWidget* owner, const QString& path) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    QCoreApplication::translate("CKeywordsDlg",
                                                "%1 already exists.\nDo you want to replace it?")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setTextFormat(Qt::PlainText);
    // No is the default, so pressing Enter keeps the existing file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString CQtUserPrompts::AskSavePath(QWidget* owner, const QString& folder,
                                    const QStringList& nameFilters, QString* chosenFilter) {
    QFileDialog dialog(owner, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    // With no filters, value(0) yields an empty string.
    dialog.selectNameFilter(nameFilters.value(0));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // chosenFilter is written only when the user accepts the dialog.
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

QString CQtUserPrompts::AskOpenPath(QWidget* owner, const QString& folder,
                                    const QStringList& nameFilters) {
    QFileDialog dialog(owner, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters);
    dialog.selectNameFilter(nameFilters.value(0));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
