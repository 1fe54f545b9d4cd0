/*
 * Builds the filter bar's parts and lays them out on one, two or three lines to suit the bar's
 * width. Edits in the field and in the two combo boxes become one filterChanged signal, which the
 * window answers by reading Text, GroupChoice and TopicChoice. The constructor creates every part
 * and three box layouts once. Arrange then moves the parts among those layouts, and resizeEvent
 * calls it again whenever LinesFor gives a different count for the new width. heightForWidth uses
 * the same LinesFor, so the height a parent layout grants matches the arrangement. SetCounts,
 * SetTopics and SetShown only relabel; CloseAndReset clears every choice with signals blocked and
 * then reports once.
 */
#include "controls/CFilterBar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

// Average characters the field keeps visible, at the least, before the bar takes a
// second line; its hint of what to type is kept whole too.
constexpr int kFieldChars = 18;
// With AdjustToMinimumContentsLengthWithIcon, this count of average characters is the topic box's
// fixed share of the line, so a long topic name never widens the bar.
constexpr int kTopicChars = 14;

// A cross in the palette's text colour, drawn at the pixels it is shown at: the style's
// close pixmap is fixed grey, faint on a dark desktop and blurred at scale 2.
class CrossIconEngine final : public QIconEngine {
public:
    explicit CrossIconEngine(QColor color) : m_color(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // A disabled icon keeps the colour at 40% opacity rather than switching to a separate
        // grey.
        QColor color = m_color;
        if (mode == QIcon::Disabled)
            color.setAlphaF(0.4f);
        // The cross fills half the shorter side and is centred, with a pen a fifth of that side
        // and at least 1 px; a 16×16 rect gives an 8 px box from (4,4) to (12,12) and a 1.6 px
        // pen.
        const qreal side = std::min(rect.width(), rect.height()) * 0.5;
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(rect).center());
        // Saving and restoring keeps the antialiasing hint and pen from leaking into a painter
        // that belongs to the caller.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPen pen(color, std::max(1.0, side / 5.0));
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawLine(box.topLeft(), box.bottomRight());
        painter->drawLine(box.topRight(), box.bottomLeft());
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Qt's own would leave the pixels around the cross undefined.
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    // Each copy of the icon gets its own engine with the same colour.
    QIconEngine* clone() const override { return new CrossIconEngine(m_color); }

private:
    QColor m_color;
};

} // namespace

// The group names are kept so SetCounts can rebuild each entry's text with its count.
CFilterBar::CFilterBar(const QStringList& groups, QWidget* parent)
    : QWidget(parent), m_groupNames(groups) {
    // All three lines stay in the outer layout for the bar's lifetime, even when empty; Arrange
    // only moves widgets between them.
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 2, 0, 2);
    m_firstLine = new QHBoxLayout;
    m_secondLine = new QHBoxLayout;
    m_thirdLine = new QHBoxLayout;
    lines->addLayout(m_firstLine);
    lines->addLayout(m_secondLine);
    lines->addLayout(m_thirdLine);

    m_filterLabel = new QLabel(tr("&Filter:"), this);
    m_field = new QLineEdit(this);
    m_field->setAccessibleName(QStringLiteral("Filter"));
    m_field->setPlaceholderText(tr("words, -word to leave out, \"two words\""));
    m_field->setClearButtonEnabled(true);
    m_filterLabel->setBuddy(m_field);

    // On Linux a screen reader names a combo box by the label whose buddy it is.
    m_groupLabel = new QLabel(tr("&Group:"), this);
    m_groups = new QComboBox(this);
    // Entry 0 is the "All groups" choice, so group i sits at index i + 1; GroupChoice and
    // SetCounts both rely on that offset.
    m_groups->addItem(tr("All groups"));
    for (const QString& group : groups)
        m_groups->addItem(group);
    m_groups->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_groupLabel->setBuddy(m_groups);

    m_topicLabel = new QLabel(tr("To&pic:"), this);
    m_topics = new QComboBox(this);
    m_topics->addItem(tr("All topics"));
    // A topic is named by a whole search: the box keeps a width of its own and shows the
    // whole names in its list.
    m_topics->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_topics->setMinimumContentsLength(kTopicChars);
    m_topicLabel->setBuddy(m_topics);

    m_shown = new QLabel(this);
    m_shown->setAccessibleName(QStringLiteral("Shown"));
    m_shown->setTextFormat(Qt::PlainText);

    m_close = new QToolButton(this);
    m_close->setAccessibleName(QStringLiteral("Close Filter"));
    m_close->setToolTip(tr("Close Filter (Esc)"));
    DrawCloseCross();
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::StrongFocus);

    // The field's minimum is the larger of 18 average characters and the width of its whole hint;
    // with a 7 px average character the first gives 126 px.
    const QFontMetrics metrics = m_field->fontMetrics();
    // The hint, and room for the clear button and the frame.
    const int hintWidth =
        metrics.horizontalAdvance(m_field->placeholderText()) + m_field->sizeHint().height() + 12;
    m_field->setMinimumWidth(std::max(metrics.averageCharWidth() * kFieldChars, hintWidth));
    // Starts the count label at the width of "0 of 0 shown" before any count arrives.
    HoldShownWidth(0);
    // Builds the first arrangement: m_lines already equals 1, but the guard in Arrange lets it run
    // because the first line is still empty.
    Arrange(1);
    setTabOrder(m_field, m_groups);
    setTabOrder(m_groups, m_topics);
    setTabOrder(m_topics, m_close);

    // Any of the three inputs changing emits the same signal; the receiver rereads all three
    // values rather than being told which one changed.
    connect(m_field, &QLineEdit::textChanged, this, &CFilterBar::filterChanged);
    connect(m_groups, &QComboBox::currentIndexChanged, this, &CFilterBar::filterChanged);
    connect(m_topics, &QComboBox::currentIndexChanged, this, &CFilterBar::filterChanged);
    // The close button and Escape share one path, so both clear the choices as well as hiding the
    // bar.
    connect(m_close, &QToolButton::clicked, this, &CFilterBar::CloseAndReset);
    // The bar starts hidden; OpenAndFocus shows it.
    hide();
}

QString CFilterBar::Text() const {
    return m_field->text();
}

int CFilterBar::GroupChoice() const {
    // An empty combo box reports -1; clamping turns that into 0, meaning all groups.
    return std::max(0, m_groups->currentIndex());
}

// Rewrites entry texts in place without touching indices, so the current choice stays and no index
// change is reported. A missing count in perGroup reads as 0.
void CFilterBar::SetCounts(const QList<int>& perGroup, int total) {
    m_groups->setItemText(0, tr("All groups (%1)").arg(total));
    for (int i = 0; i < m_groupNames.size(); ++i)
        m_groups->setItemText(i + 1, tr("%1 (%2)").arg(m_groupNames[i]).arg(perGroup.value(i)));
}

int CFilterBar::TopicChoice() const {
    return std::max(0, m_topics->currentIndex());
}

// The chosen topic is carried over by name because the indices shift. If "pie" was chosen and the
// new list is ["cake", "tart", "pie"], keep is 2 + 1 = 3; if the name is gone, indexOf gives -1
// and keep becomes 0, all topics.
void CFilterBar::SetTopics(const QStringList& topics, const QList<int>& counts, int total) {
    const int chosen = TopicChoice();
    // value() yields an empty string for an index past the old list, which then falls back to all
    // topics.
    const QString chosenName = chosen > 0 ? m_topicNames.value(chosen - 1) : QString();
    m_topicNames = topics;
    QStringList items;
    items.reserve(topics.size() + 1);
    items.append(tr("All topics (%1)").arg(total));
    for (qsizetype i = 0; i < topics.size(); ++i)
        items.append(tr("%1 (%2)").arg(topics[i]).arg(counts.value(i)));
    const int keep = chosenName.isEmpty() ? 0 : static_cast<int>(topics.indexOf(chosenName)) + 1;
    // The window asks for the choice right after it gave the topics: no change to report.
    const QSignalBlocker quiet(m_topics);
    // The entries are rebuilt from scratch, and the index is set while the blocker still holds.
    m_topics->clear();
    m_topics->addItems(items);
    m_topics->setCurrentIndex(keep);
}

// Width is settled before the text so the label never grows mid-typing. An unchanged text returns
// early, leaving the accessible description untouched.
void CFilterBar::SetShown(int shown, int total) {
    HoldShownWidth(total);
    const QString text = tr("%1 of %2 shown").arg(shown).arg(total);
    if (text == m_shown->text())
        return;
    m_shown->setText(text);
    // The name stays "Shown"; a screen reader hears the count itself as the description.
    m_shown->setAccessibleDescription(text);
}

// Measures the text with shown set equal to total: for a total of 351 it measures "351 of 351
// shown", which has as many digits as any count this total allows.
void CFilterBar::HoldShownWidth(int total) {
    // As wide as the longest count this list can give.
    const QString widest = tr("%1 of %2 shown").arg(total).arg(total);
    const int width = m_shown->fontMetrics().horizontalAdvance(widest);
    // Only a real change touches the minimum width, so repeated counts with the same total cause
    // no layout request.
    if (width != m_shown->minimumWidth())
        m_shown->setMinimumWidth(width);
}

// Adds, for each part, the larger of its size hint and its minimum width, plus one spacing gap
// between neighbours and the side margins of both the widget and its layout. Three parts of 40,
// 200 and 24 px with 6 px spacing give 264 + 12 = 276 px plus margins. A negative layout spacing
// means the style's default.
int CFilterBar::LineWidth(std::initializer_list<QWidget*> parts) const {
    const int spacing =
        m_firstLine->spacing() < 0
            ? style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this)
            : m_firstLine->spacing();
    int width = static_cast<int>(parts.size() - 1) * std::max(0, spacing);
    for (const QWidget* part : parts)
        width += std::max(part->sizeHint().width(), part->minimumWidth());
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    return width + margins.left() + margins.right();
}

int CFilterBar::OneLineWidth() const {
    return LineWidth(
        {m_filterLabel, m_field, m_groupLabel, m_groups, m_topicLabel, m_topics, m_shown, m_close});
}

// On two lines the field shares its line with the close button, and the rest take the second line;
// the wider of the two lines decides.
int CFilterBar::TwoLineWidth() const {
    return std::max(LineWidth({m_filterLabel, m_field, m_close}),
                    LineWidth({m_groupLabel, m_groups, m_topicLabel, m_topics, m_shown}));
}

// A width below TwoLineWidth yields three lines, whatever else fits.
int CFilterBar::LinesFor(int width) const {
    if (width >= OneLineWidth())
        return 1;
    return width >= TwoLineWidth() ? 2 : 3;
}

// Skips rebuilding when the count of lines is unchanged and the layouts are already filled.
void CFilterBar::Arrange(int lines) {
    if (lines == m_lines && m_firstLine->count() > 0)
        return;
    m_lines = lines;
    // Each part is taken out of all three lines, since it can sit in any of them; removing a
    // widget a layout does not hold does nothing.
    for (QWidget* part : Parts()) {
        m_firstLine->removeWidget(part);
        m_secondLine->removeWidget(part);
        m_thirdLine->removeWidget(part);
    }
    // Only lines two and three ever get stretch items; these are deleted here so stretches do not
    // pile up over repeated arrangements.
    for (QBoxLayout* line : {m_secondLine, m_thirdLine}) {
        while (QLayoutItem* item = line->takeAt(0))
            delete item;
    }
    m_firstLine->addWidget(m_filterLabel);
    // The field takes the first line's spare width, which is why the first line needs no stretch.
    m_firstLine->addWidget(m_field, 1);
    // With one line everything shares the first; with two, groups, topics and the count share the
    // second; with three, topics move to the third while the count stays with groups.
    QBoxLayout* groupLine = lines == 1 ? m_firstLine : m_secondLine;
    QBoxLayout* topicLine = lines == 3 ? m_thirdLine : groupLine;
    groupLine->addWidget(m_groupLabel);
    groupLine->addWidget(m_groups);
    topicLine->addWidget(m_topicLabel);
    topicLine->addWidget(m_topics);
    groupLine->addWidget(m_shown);
    // The stretches keep the parts on lines two and three packed to the left.
    if (lines > 1)
        m_secondLine->addStretch(1);
    if (lines > 2)
        m_thirdLine->addStretch(1);
    m_firstLine->addWidget(m_close); // closing stays at the end of the top line
}

std::array<QWidget*, 8> CFilterBar::Parts() const {
    return {m_filterLabel, m_field,  m_groupLabel, m_groups,
            m_topicLabel,  m_topics, m_shown,      m_close};
}

int CFilterBar::heightForWidth(int width) const {
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    const int line = std::max({m_field->sizeHint().height(), m_groups->sizeHint().height(),
                               m_topics->sizeHint().height(), m_close->sizeHint().height()});
    const int lines = LinesFor(width);
    return margins.top() + margins.bottom() + lines * line +
           (lines - 1) * std::max(0, layout()->spacing());
}

// Prefers the width at which everything fits on one line.
QSize CFilterBar::sizeHint() const {
    const int width = OneLineWidth();
    return {width, heightForWidth(width)};
}

// Width 0 lets the bar be squeezed; the height is whatever LinesFor(0) gives, the most lines it
// returns.
QSize CFilterBar::minimumSizeHint() const {
    return {0, heightForWidth(0)};
}

// Re-arranges before the base handler so the new lines apply at this size.
void CFilterBar::resizeEvent(QResizeEvent* event) {
    Arrange(LinesFor(width()));
    QWidget::resizeEvent(event);
}

// The cross's colour was fixed when the icon was made, so a palette change needs a fresh icon.
void CFilterBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        DrawCloseCross();
    QWidget::changeEvent(event);
}

void CFilterBar::DrawCloseCross() {
    m_close->setIcon(QIcon(new CrossIconEngine(palette().color(QPalette::ButtonText))));
}

void CFilterBar::OpenAndFocus() {
    // Selecting all lets new typing replace the old words at once.
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void CFilterBar::CloseAndReset() {
    // Checked before hide(), which would move the focus out of the bar.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    {
        // One change for the window, not one for each part.
        const QSignalBlocker quietField(m_field);
        const QSignalBlocker quietGroups(m_groups);
        const QSignalBlocker quietTopics(m_topics);
        // The blockers end with this block, so the filterChanged emitted below is the only report
        // of the reset.
        m_field->clear();
        m_groups->setCurrentIndex(0);
        m_topics->setCurrentIndex(0);
    }
    hide();
    emit filterChanged();
    emit closed(hadFocus);
}

void CFilterBar::keyPressEvent(QKeyEvent* event) {
    // Both handled keys are accepted and not passed to the base, so they go no further toward the
    // window.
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
