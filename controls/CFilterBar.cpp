#include "controls/CFilterBar.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

CFilterBar::CFilterBar(const QStringList& groups, QWidget* parent)
    : QWidget(parent), m_groupNames(groups) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);

    auto* filterLabel = new QLabel(tr("&Filter:"), this);
    m_field = new QLineEdit(this);
    m_field->setAccessibleName(QStringLiteral("Filter"));
    m_field->setPlaceholderText(tr("words, -word to leave out, \"two words\""));
    m_field->setClearButtonEnabled(true);
    filterLabel->setBuddy(m_field);

    // On Linux a screen reader names a combo box by the label whose buddy it is.
    auto* groupLabel = new QLabel(tr("&Group:"), this);
    m_groups = new QComboBox(this);
    m_groups->addItem(tr("All groups"));
    for (const QString& group : groups)
        m_groups->addItem(group);
    m_groups->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    groupLabel->setBuddy(m_groups);

    m_shown = new QLabel(this);
    m_shown->setAccessibleName(QStringLiteral("Shown"));
    m_shown->setTextFormat(Qt::PlainText);

    m_close = new QToolButton(this);
    m_close->setAccessibleName(QStringLiteral("Close Filter"));
    m_close->setToolTip(tr("Close Filter (Esc)"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::StrongFocus);

    layout->addWidget(filterLabel);
    layout->addWidget(m_field, 1);
    layout->addWidget(groupLabel);
    layout->addWidget(m_groups);
    layout->addWidget(m_shown);
    layout->addWidget(m_close);
    setTabOrder(m_field, m_groups);
    setTabOrder(m_groups, m_close);

    connect(m_field, &QLineEdit::textChanged, this, &CFilterBar::filterChanged);
    connect(m_groups, &QComboBox::currentIndexChanged, this, &CFilterBar::filterChanged);
    connect(m_close, &QToolButton::clicked, this, &CFilterBar::CloseAndReset);
    hide();
}

QString CFilterBar::Text() const {
    return m_field->text();
}

int CFilterBar::GroupChoice() const {
    return std::max(0, m_groups->currentIndex());
}

void CFilterBar::SetCounts(const QList<int>& perGroup, int total) {
    m_groups->setItemText(0, tr("All groups (%1)").arg(total));
    for (int i = 0; i < m_groupNames.size(); ++i)
        m_groups->setItemText(i + 1, tr("%1 (%2)").arg(m_groupNames[i]).arg(perGroup.value(i)));
}

void CFilterBar::SetShown(int shown, int total) {
    m_shown->setText(tr("%1 of %2 shown").arg(shown).arg(total));
}

void CFilterBar::OpenAndFocus() {
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void CFilterBar::CloseAndReset() {
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    {
        // One change for the window, not one for the field and one for the group.
        const QSignalBlocker quietField(m_field);
        const QSignalBlocker quietGroups(m_groups);
        m_field->clear();
        m_groups->setCurrentIndex(0);
    }
    hide();
    emit filterChanged();
    emit closed(hadFocus);
}

void CFilterBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        CloseAndReset();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept(); // a dialog would press its default button
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
