/*
 * Places each control of a dialog template in the layout's area. AddControl records a control's
 * template rectangle and stretch, and AttachStrip pairs a strip widget with a control. setGeometry
 * turns each record into a rectangle through Placed and sets it straight on the widget. Strips are
 * watched through eventFilter, so showing, hiding or re-sizing one lays everything out again. The
 * layout owns the QWidgetItems it holds and deletes them on destruction.
 */
#include "platform/CTemplateLayout.h"

#include <QEvent>
#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

CTemplateLayout::CTemplateLayout(QWidget* area, QSize templateSize)
    : QLayout(area), m_templateSize(templateSize) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// Deletes only the items still held; takeAt hands its item to the caller.
CTemplateLayout::~CTemplateLayout() {
    for (const Control& control : m_controls)
        delete control.item;
}

// addChildWidget gives the widget to the layout's parent widget, and setGeometry puts it at its
// template place before any layout pass runs.
void CTemplateLayout::AddControl(QWidget* widget, const QRect& place, res::Stretch stretch) {
    addChildWidget(widget);
    m_controls.append({new QWidgetItem(widget), place, stretch});
    widget->setGeometry(place);
    invalidate();
}

// When control was never added, nothing happens and strip is not given to the layout.
void CTemplateLayout::AttachStrip(QWidget* control, QWidget* strip) {
    for (Control& each : m_controls) {
        if (each.item->widget() == control) {
            addChildWidget(strip);
            each.strip = strip;
            // Shown or hidden, the strip changes the control's place.
            strip->installEventFilter(this);
            invalidate();
            return;
        }
    }
}

// Lays out again at once with the parent's full rect, rather than waiting for the next layout
// pass.
bool CTemplateLayout::eventFilter(QObject* watched, QEvent* event) {
    // A shown strip whose contents changed may want another height.
    const bool resized =
        event->type() == QEvent::LayoutRequest && !static_cast<const QWidget*>(watched)->isHidden();
    if (resized || event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        invalidate();
        if (parentWidget())
            setGeometry(parentWidget()->rect());
    }
    return QLayout::eventFilter(watched, event);
}

// Shares are truncated percentages of the extra room; an area smaller than the template gives no
// extra. With template 200 wide, area 300, moveX 50 and growX 50, the control moves 50 right and
// grows 50 wider.
QRect CTemplateLayout::Placed(const QRect& place, res::Stretch stretch, QSize templateSize,
                              QSize area) {
    const int extraX = std::max(0, area.width() - templateSize.width());
    const int extraY = std::max(0, area.height() - templateSize.height());
    const auto share = [](int extra, int percent) { return extra * percent / 100; };
    return QRect(place.x() + share(extraX, stretch.moveX), place.y() + share(extraY, stretch.moveY),
                 place.width() + share(extraX, stretch.growX),
                 place.height() + share(extraY, stretch.growY));
}

// If no control stretches, the area is held at exactly the template's size.
QSize CTemplateLayout::maximumSize() const {
    const bool stretches = std::any_of(m_controls.cbegin(), m_controls.cend(),
                                       [](const Control& c) { return !c.stretch.IsFixed(); });
    return stretches ? QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX) : m_templateSize;
}

void CTemplateLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // Straight onto the widget: a layout item would bend the template's sizes to the
    // widget's size hint.
    for (const Control& control : m_controls) {
        QRect placed = Placed(control.place, control.stretch, m_templateSize, rect.size())
                           .translated(rect.topLeft());
        if (control.strip) {
            // Hidden, it keeps no room: an empty strip under the control meets nothing.
            const QWidget& strip = *control.strip;
            const int wanted = strip.hasHeightForWidth() ? strip.heightForWidth(placed.width())
                                                         : strip.sizeHint().height();
            // The strip takes at most half the control's height: with a place 60 high and a strip
            // wanting 40, the strip gets 30 and the control keeps 30.
            const int height = strip.isHidden() ? 0 : std::min(wanted, placed.height() / 2);
            placed.setHeight(placed.height() - height);
            // The strip starts on the first row below the shortened control.
            control.strip->setGeometry(placed.x(), placed.bottom() + 1, placed.width(), height);
        }
        if (QWidget* widget = control.item->widget())
            widget->setGeometry(placed);
        else
            control.item->setGeometry(placed);
    }
}

// The item's current geometry becomes its place, and it gets a default-built stretch.
void CTemplateLayout::addItem(QLayoutItem* item) {
    // Controls come with their place through AddControl; anything else stays where it is.
    m_controls.append({item, item->geometry(), {}});
}

QLayoutItem* CTemplateLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? m_controls[index].item : nullptr;
}

QLayoutItem* CTemplateLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    return m_controls.takeAt(index).item;
}
