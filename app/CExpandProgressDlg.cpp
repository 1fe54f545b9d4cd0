#include "app/CExpandProgressDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CExpandProgressDlg::CExpandProgressDlg(const QString& keyword, int requests, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_keyword(keyword) {
    setWindowTitle(QStringLiteral("Orvalis"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    // The keyword comes from the user and the counts' words never from markup.
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_label);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, requests);
    // Room for the longest counts and a short keyword whole, whatever the font's size.
    const QFontMetrics metrics = m_label->fontMetrics();
    m_label->setMinimumWidth(std::max(
        metrics.averageCharWidth() * 60,
        metrics.horizontalAdvance(Text(QString(16, u'M'), requests, std::max(requests, 99999))) +
            4));
    m_bar->setAccessibleName(tr("Requests done"));
    layout->addWidget(m_bar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cancel->setDefault(true);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &CExpandProgressDlg::reject);
    SetProgress(0, 0);
}

void CExpandProgressDlg::SetProgress(int requestsDone, int keywords) {
    m_requestsDone = requestsDone;
    m_keywords = keywords;
    // QProgressBar repaints at once on each new value; an answer should cost one paint, with
    // the label's, on the next pass of the event loop.
    m_bar->setUpdatesEnabled(false);
    m_bar->setValue(requestsDone);
    m_bar->setUpdatesEnabled(true);
    ShowProgress();
}

QString CExpandProgressDlg::Text(const QString& keyword, int requestsDone, int keywords) const {
    return QStringLiteral("Expanding \u201C%1\u201D: %2 of %3 requests, %4 keywords")
        .arg(keyword)
        .arg(requestsDone)
        .arg(m_bar->maximum())
        .arg(keywords);
}

void CExpandProgressDlg::ShowProgress() {
    // The counts stay whole; a long keyword gives way in its middle.
    const QFontMetrics metrics = m_label->fontMetrics();
    const int width = std::max(m_label->minimumWidth(), m_label->contentsRect().width());
    const int room =
        width - metrics.horizontalAdvance(Text(QString(), m_requestsDone, m_keywords)) - 2;
    const QString keyword = metrics.elidedText(m_keyword, Qt::ElideMiddle, std::max(room, 0));
    m_label->setText(Text(keyword, m_requestsDone, m_keywords));
}

void CExpandProgressDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ShowProgress();
}

QString CExpandProgressDlg::LabelText() const {
    return m_label->text();
}

int CExpandProgressDlg::Value() const {
    return m_bar->value();
}

int CExpandProgressDlg::Maximum() const {
    return m_bar->maximum();
}

void CExpandProgressDlg::reject() {
    // Escape and the close box come here too.
    QDialog::reject();
    emit canceled();
}
