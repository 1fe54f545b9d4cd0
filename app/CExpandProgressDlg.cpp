#include "app/CExpandProgressDlg.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CExpandProgressDlg::CExpandProgressDlg(const QString& keyword, int requests, QWidget* owner,
                                       const QString& market)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_keyword(keyword), m_market(market) {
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
    m_stops = new QLabel(this);
    m_stops->setTextFormat(Qt::PlainText);
    m_stops->setWordWrap(true);
    m_stops->hide();
    layout->addWidget(m_stops);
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

void CExpandProgressDlg::NoteEngineStopped(const QString& reason) {
    m_stops->setText(m_stops->text().isEmpty() ? reason : m_stops->text() + u'\n' + reason);
    m_stops->show();
    // The line appears while the focus stays on Cancel: a screen reader hears it only as an
    // alert.
    m_stops->setAccessibleDescription(m_stops->text());
    QAccessibleEvent alert(m_stops, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString CExpandProgressDlg::StopsText() const {
    return m_stops->text();
}

QString CExpandProgressDlg::Text(const QString& keyword, int requestsDone, int keywords) const {
    // In one step, so that a keyword holding "%2" is shown as it is.
    const QString done = QString::number(requestsDone);
    const QString requests = QString::number(m_bar->maximum());
    const QString found = QString::number(keywords);
    if (m_market.isEmpty()) {
        return QStringLiteral("Expanding \u201C%1\u201D: %2 of %3 requests, %4 keywords")
            .arg(keyword, done, requests, found);
    }
    return QStringLiteral("Expanding \u201C%1\u201D (%2): %3 of %4 requests, %5 keywords")
        .arg(keyword, m_market, done, requests, found);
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
