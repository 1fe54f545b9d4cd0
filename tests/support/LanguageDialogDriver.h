#pragma once

#include "app/CLanguageRegionDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTimer>

// Presses the dialog's OK button, as a click would.
inline void PressOk(CLanguageRegionDlg& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Fills the Language and Region dialog once it is up and presses OK, as a user would;
// then closes it if it is still open, noting what it said. Null texts are left as they are.
struct LanguageDialogDriver {
    QString language;
    QString region;
    QString refusal;
    QTimer timer;

    LanguageDialogDriver(QString typedLanguage, QString typedRegion)
        : language(std::move(typedLanguage)), region(std::move(typedRegion)) {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<CLanguageRegionDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer.stop();
            if (!language.isNull())
                dialog->LanguageBox()->lineEdit()->setText(language);
            if (!region.isNull())
                dialog->RegionBox()->lineEdit()->setText(region);
            PressOk(*dialog);
            if (dialog->isVisible()) {
                refusal = dialog->ErrorLabel()->isVisible() ? dialog->ErrorLabel()->text() : "";
                dialog->reject();
            }
        });
        timer.start(10);
    }
};
