/*
 * A horizontal header that paints its own flat headings, dividers and sort arrow, and replaces
 * QHeaderView's section moving with its own drag. The press, move and release handlers keep a hit
 * test, a hot item and the button state. A press on a heading that moves past the start-drag
 * distance opens a floating CHeaderDragWnd and tracks a drop position; EndDrag then reorders
 * sections with moveSection. While a press lasts, an application-wide event filter watches for the
 * press being lost elsewhere, and CancelPress ends it with a synthetic release outside every
 * heading. The sort column is only stored and drawn; clicks still reach QHeaderView.
 */
#include "listview/CFlatHeaderCtrl.h"

#include "listview/CHeaderDragWnd.h"
#include "listview/HeaderGeometry.h"
#include "platform/FlatLook.h"

#include <QApplication>
#include <QEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// Right edge (exclusive) of a rectangle, as the geometry rules count it.
int RightOf(const QRect& r) {
    // QRect::right() is x + width - 1; this is one further, the first pixel past the rectangle.
    return r.x() + r.width();
}

int BottomOf(const QRect& r) {
    return r.y() + r.height();
}

// A rectangle from exclusive edges that keeps a negative width, so a working area that
// ran out of room still reports how far it overran.
QRect FromEdges(int left, int top, int right, int bottom) {
    // A left of 10 and right of 6 give width -4, which callers read as room left, here none.
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

} // namespace

CFlatHeaderCtrl::CFlatHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // Our own drag replaces QHeaderView's section moving; clicks still sort the list.
    setSectionsMovable(false);
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A column may be narrowed down to nothing, not just to what the style suggests.
    setMinimumSectionSize(0);
    // Painting covers every pixel, so nothing needs erasing first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover moves with no button pressed are needed to drive the hit test and the divider cursor.
    viewport()->setMouseTracking(true);
    ReadColors();
}

CFlatHeaderCtrl::~CFlatHeaderCtrl() = default;

// Only the four palette-derived colours are refreshed here; the drop marker's colour is not
// touched.
void CFlatHeaderCtrl::ReadColors() {
    const platform::FlatLook look = platform::FlatLookOf(palette());
    m_colorFace = look.face;
    m_colorText = look.text;
    m_colorHighlight = look.light;
    m_colorShadow = look.shadow;
}

void CFlatHeaderCtrl::changeEvent(QEvent* event) {
    QHeaderView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ReadColors();
}

// Only records and repaints; sorting the rows is left to the caller.
void CFlatHeaderCtrl::SetSortColumn(int column, bool ascending) {
    m_sortColumn = column;
    m_sortAscending = ascending;
    viewport()->update();
}

// ascending may be null when only the column is wanted.
int CFlatHeaderCtrl::GetSortColumn(bool* ascending) const {
    if (ascending)
        *ascending = m_sortAscending;
    return m_sortColumn;
}

QRect CFlatHeaderCtrl::ClientRect() const {
    // The run of items starts where the first section sits, scrolled with the list.
    const int left = -offset();
    return QRect(left, 0, viewport()->width() - left, viewport()->height());
}

// An out-of-range index returns a default Item without filling any field, and text stays empty
// without a model.
CFlatHeaderCtrl::Item CFlatHeaderCtrl::GetItem(int logicalIndex) const {
    Item item;
    if (logicalIndex < 0 || logicalIndex >= count())
        return item;
    item.index = logicalIndex;
    item.order = visualIndex(logicalIndex);
    item.width = sectionSize(logicalIndex);
    if (model())
        item.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    return item;
}

QRect CFlatHeaderCtrl::ItemRect(int logicalIndex) const {
    // In viewport coordinates, scrolled with the list, and always the viewport's full height.
    return QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                 viewport()->height());
}

// QHeaderView paints on its viewport, not on the widget itself.
void CFlatHeaderCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    DrawHeader(painter, event->rect());
}

void CFlatHeaderCtrl::DrawHeader(QPainter& painter, const QRect& clip) {
    if (!clip.isValid())
        return;
    const QRect client = ClientRect();
    // The whole clip is filled first, as the opaque-paint attribute set in the constructor
    // requires.
    painter.fillRect(clip, m_colorFace);
    const int items = count();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    int sum = 0;
    // Walks headings in visual order, so what is drawn follows any reordering.
    for (int order = 0; order < items; ++order) {
        const int index = logicalIndex(order);
        const Item item = GetItem(index);
        const QRect rect = ItemRect(index);
        // Uses exclusive edges on both sides; a heading that only touches the clip's edge is still
        // drawn.
        const bool outside = RightOf(rect) < clip.x() || rect.x() > RightOf(clip);
        if (!outside) {
            // Each heading's content is inset by m_spacing on both sides; a heading narrower than
            // twice that gets a negative width and draws nothing.
            const QRect work = FromEdges(rect.x() + m_spacing, rect.y(), RightOf(rect) - m_spacing,
                                         BottomOf(rect));
            DrawHeaderItem(painter, work, item, index == m_sortColumn, m_sortAscending);
            // A heading pressed with the left button is shown inverted, by difference with white,
            // until release.
            if (m_buttonFlags.testFlag(Qt::LeftButton) && index == m_hotItem &&
                m_hitTest.area == HitArea::OnHeader) {
                painter.save();
                painter.setCompositionMode(QPainter::CompositionMode_Difference);
                painter.fillRect(rect, Qt::white);
                painter.restore();
            }
            // No divider after the last heading; the frame drawn below gives that edge.
            if (order != items - 1) {
                const headergeom::Divider divider =
                    headergeom::DividerAt(RightOf(rect), rect.y(), BottomOf(rect));
                const int height = divider.bottom - divider.top;
                if (height > 0) {
                    painter.fillRect(QRect(divider.shadowX, divider.top, 1, height), m_colorShadow);
                    painter.fillRect(QRect(divider.lightX, divider.top, 1, height),
                                     m_colorHighlight);
                }
            }
        }
        // Widths of headings outside the clip are counted too, so the frame always spans every
        // section.
        sum += item.width;
    }

    if (sum > 0)
        headergeom::Draw3dRect(painter, QRect(client.x(), client.y(), sum + 1, client.height()),
                               m_colorHighlight, m_colorShadow);

    // m_dropPosition is -1 except during a drag, so the marker shows only then.
    if (m_dropPosition >= 0 && items > 0) {
        const int x = DropMarkerX(m_dropPosition);
        const int b = BottomOf(client);
        painter.setPen(QPen(m_colorDropMarker, 1));
        painter.setBrush(m_colorDropMarker);
        // Two triangles 8 px wide at the marker's x: one pointing up from the bottom edge, one
        // pointing down from the top.
        painter.drawPolygon(
            QPolygon({QPoint(x - 4, b - 1), QPoint(x, b - 5), QPoint(x + 4, b - 1)}));
        painter.drawPolygon(QPolygon({QPoint(x - 4, 0), QPoint(x, 4), QPoint(x + 4, 0)}));
    }
    painter.restore();
}

// Takes the arrow's room off first, then gives it back beside the text. Work 100 px wide, arrow 8,
// spacing 6: the text may use 86. If it draws 50, left moves on by 56, leaving 44 for the arrow.
// If the text fills all 86, exactly 8 remain and the arrow still fits.
void CFlatHeaderCtrl::DrawHeaderItem(QPainter& painter, const QRect& work, const Item& item,
                                     bool isSortColumn, bool ascending) {
    int left = work.x();
    int right = RightOf(work);
    const int top = work.y();
    const int bottom = BottomOf(work);
    // Reserving the arrow's room first makes a long text give way to the arrow.
    if (isSortColumn)
        right -= m_arrowWidth + m_spacing;
    const int textWidth = DrawItemText(painter, FromEdges(left, top, right, bottom), item);
    if (textWidth > 0)
        left += textWidth + m_spacing;
    if (isSortColumn) {
        right += m_arrowWidth + m_spacing;
        DrawSortArrow(painter, FromEdges(left, top, right, bottom), ascending);
    }
}

// Returns the width actually used: the text's full width, or the room when it had to be elided.
// Empty text or no room returns 0, so no spacing follows it.
int CFlatHeaderCtrl::DrawItemText(QPainter& painter, const QRect& work, const Item& item) {
    const int room = work.width();
    if (room <= 0 || item.text.isEmpty())
        return 0;
    const QFontMetrics metrics = painter.fontMetrics();
    const int full = metrics.horizontalAdvance(item.text);
    painter.setPen(m_colorText);
    painter.drawText(work, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(item.text, Qt::ElideRight, room));
    return std::max(0, std::min(full, room));
}

int CFlatHeaderCtrl::DrawSortArrow(QPainter& painter, const QRect& work, bool ascending) {
    const int room = work.width();
    // An arrow is drawn whole or not at all; a room narrower than the arrow returns 0.
    if (room <= 0 || room < m_arrowWidth)
        return 0;
    const QPoint corner(work.x(), headergeom::ArrowBoxTop(work.y(), BottomOf(work), m_arrowHeight));
    // The arrow is drawn one pixel at a time, from pixel lists in the two edge colours.
    const headergeom::ArrowPixels arrow =
        headergeom::SortArrowPixels(corner, m_arrowWidth, m_arrowHeight, ascending);
    for (const QPoint& p : arrow.light)
        painter.fillRect(QRect(p, QSize(1, 1)), m_colorHighlight);
    for (const QPoint& p : arrow.shadow)
        painter.fillRect(QRect(p, QSize(1, 1)), m_colorShadow);
    return m_arrowWidth;
}

// A point above or below the viewport, or past the last heading, returns a default info with no
// area and no item.
CFlatHeaderCtrl::HitTestInfo CFlatHeaderCtrl::HitTest(const QPoint& point) const {
    HitTestInfo info;
    info.point = point;
    if (point.y() < 0 || point.y() >= viewport()->height())
        return info;
    const int visual = visualIndexAt(point.x());
    if (visual < 0)
        return info;
    const int index = logicalIndex(visual);
    const int position = sectionViewportPosition(index);
    // The same grip zones QHeaderView uses, so a press it treats as a resize is one here.
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // Grip 4 and a section at x 100, 80 wide: x 102 is on the previous visible section's divider,
    // and x 177 is on this one's. A press near a left edge belongs to the nearest visible heading
    // before it if that heading can be resized; otherwise it counts as a press on this heading.
    if (point.x() < position + grip) {
        for (int previous = visual - 1; previous >= 0; --previous) {
            const int candidate = logicalIndex(previous);
            if (isSectionHidden(candidate))
                continue;
            if (sectionResizeMode(candidate) == Interactive) {
                info.area = HitArea::OnDivider;
                info.item = candidate;
                return info;
            }
            break;
        }
    } else if (point.x() > position + sectionSize(index) - grip &&
               sectionResizeMode(index) == Interactive) {
        info.area = HitArea::OnDivider;
        info.item = index;
        return info;
    }
    info.area = HitArea::OnHeader;
    info.item = index;
    return info;
}

// When the hit finds no heading, m_hotOrder keeps its earlier value while m_hotItem becomes
// negative.
void CFlatHeaderCtrl::UpdateHitTest(const QPoint& point) {
    m_hitTest = HitTest(point);
    m_hotItem = m_hitTest.item;
    if (m_hotItem >= 0)
        m_hotOrder = visualIndex(m_hotItem);
}

void CFlatHeaderCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        // During a drag the hit test is left alone so the dragged heading stays the hot item.
        if (!m_dragging)
            UpdateHitTest(point);
        m_buttonFlags = event->buttons();
        m_buttonPoint = point;
        WatchPress(true);
        if (m_hotItem >= 0) {
            // A copy of the pressed heading, drawn later into the drag picture.
            m_pressedItem = GetItem(m_hotItem);
            if (m_hitTest.area == HitArea::OnHeader)
                viewport()->update(ItemRect(m_hotItem));
            if (m_hitTest.area == HitArea::OnDivider)
                m_resizing = true;
        }
    }
    // QHeaderView always sees the press, so its own resizing and click handling can start.
    QHeaderView::mousePressEvent(event);
}

void CFlatHeaderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    bool endedDrag = false;
    if (event->button() == Qt::LeftButton) {
        // buttons() after a release no longer holds the released button, which ends PressUnderWay
        // unless a drag is on.
        m_buttonFlags = event->buttons();
        m_buttonPoint = event->position().toPoint();
        if (m_hotItem >= 0) {
            // A release ends any resize on the hot item.
            m_resizing = false;
            if (m_hitTest.area == HitArea::OnHeader) {
                if (m_dragging) {
                    EndDrag();
                    endedDrag = true;
                } else {
                    viewport()->update(ItemRect(m_hotItem));
                }
            }
        }
    }
    // The application-wide filter stays only as long as a press or drag lasts.
    if (!PressUnderWay())
        WatchPress(false);
    if (!endedDrag) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // A drag is not a click: QHeaderView would otherwise report one when the drag ends
    // over the heading it began on.
    const bool clickable = sectionsClickable();
    setSectionsClickable(false);
    QHeaderView::mouseReleaseEvent(event);
    setSectionsClickable(clickable);
}

void CFlatHeaderCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // A move without the left button while a press is recorded means its release was never
    // delivered here.
    if (PressUnderWay() && !event->buttons().testFlag(Qt::LeftButton)) {
        // The button went up where the header did not see it.
        CancelPress();
        return;
    }
    if (event->buttons() == Qt::NoButton && !m_dragging) {
        // Hovering stands for the platform's hit test; it also picks the divider cursor.
        UpdateHitTest(point);
        if (m_hitTest.area == HitArea::OnDivider)
            setCursor(Qt::SplitHCursor);
        else
            unsetCursor();
    }
    // Below here only a left-button press that began on a heading matters.
    if (!m_buttonFlags.testFlag(Qt::LeftButton) || m_hotItem < 0)
        return;
    // Only a resize reaches QHeaderView's move handling; a press on a heading never does, so its
    // own section dragging never starts.
    if (m_resizing) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    if (m_hitTest.area != HitArea::OnHeader)
        return;
    if (m_dragging) {
        TrackDrag(point);
        return;
    }
    if (m_dragDrop)
        StartDragIfMoved(point);
}

// Nothing happens until the pointer leaves the start-drag distance from the press point.
void CFlatHeaderCtrl::StartDragIfMoved(const QPoint& point) {
    if (!headergeom::IsBeyondDragDistance(m_buttonPoint, point, QApplication::startDragDistance()))
        return;
    bool refuse = false;
    // A receiver can set refuse to veto the floating window. The drag state below is still
    // entered, so the rest of the press acts as a drag without a window: TrackDrag returns at once
    // and the release goes through EndDrag.
    emit DragBeginning(m_hotItem, &refuse);
    if (!refuse) {
        m_dragWnd = std::make_unique<CHeaderDragWnd>(this);
        QRect itemRect = ItemRect(m_hotItem);
        itemRect.moveTopLeft(viewport()->mapToGlobal(itemRect.topLeft()));
        m_dragWnd->CreateOverItem(itemRect, DragPicture(itemRect.size()));
    }
    // Grabbing keeps the moves and the release coming to the viewport when the pointer leaves the
    // header.
    viewport()->grabMouse();
    m_dragging = true;
}

// The pixmap is scaled by the device pixel ratio so the picture stays sharp on high-density
// screens. It is drawn at the same inset as DrawHeader uses.
QPixmap CFlatHeaderCtrl::DragPicture(const QSize& size) {
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    QRect client(QPoint(0, 0), size);
    painter.fillRect(client, m_colorFace);
    headergeom::Draw3dRect(painter, client, m_colorHighlight, m_colorShadow);
    painter.setFont(font());
    client.adjust(m_spacing, 0, -m_spacing, 0);
    DrawHeaderItem(painter, client, m_pressedItem, m_pressedItem.index == m_sortColumn,
                   m_sortAscending);
    return picture;
}

void CFlatHeaderCtrl::TrackDrag(const QPoint& point) {
    if (!m_dragWnd)
        return;
    const QPoint global = viewport()->mapToGlobal(point);
    // Centres the floating window on the pointer, with >> 1 giving half of each side.
    m_dragWnd->move(global.x() - (m_dragWnd->width() >> 1),
                    global.y() - (m_dragWnd->height() >> 1));
    if (!m_dragWnd->isVisible())
        m_dragWnd->show();
    m_dragWnd->raise();

    const int candidate = DropPositionAt(point);
    // The viewport is repainted only when the drop position changes, not on every move.
    if (candidate == m_dropPosition)
        return;
    m_dropPosition = candidate;
    viewport()->update();
}

int CFlatHeaderCtrl::DropPositionAt(const QPoint& point) const {
    const HitTestInfo hit = HitTest(point);
    // No heading under the point means no drop position, so no marker is drawn.
    if (hit.item < 0)
        return -1;
    const QRect rect = ItemRect(hit.item);
    const int candidate = headergeom::CandidateDropPosition(visualIndex(hit.item), rect.x(),
                                                            RightOf(rect), point.x());
    // The candidate is filtered against the dragged heading's visual order before use.
    return headergeom::FilterDropPosition(candidate, m_hotOrder);
}

// A position below count marks one pixel left of that heading; with three headings, position 3
// marks the right edge of the last.
int CFlatHeaderCtrl::DropMarkerX(int dropPosition) const {
    const int items = count();
    if (items <= 0 || dropPosition < 0)
        return -1;
    if (dropPosition < items)
        return ItemRect(logicalIndex(dropPosition)).x() - 1;
    return RightOf(ItemRect(logicalIndex(items - 1)));
}

void CFlatHeaderCtrl::EndDrag() {
    bool refuse = false;
    // A receiver can veto the reorder; the drag is cleaned up either way.
    emit DragEnding(m_hotItem, &refuse);
    if (!refuse && m_dropPosition >= 0) {
        // Lists logical indices in their current visual order, which headergeom reorders by moving
        // the dragged order to the drop position.
        std::vector<int> order(static_cast<std::size_t>(count()));
        for (int i = 0; i < count(); ++i)
            order[static_cast<std::size_t>(i)] = logicalIndex(i);
        ApplyOrder(headergeom::ReorderedColumns(order, m_hotOrder, m_dropPosition));
    }
    m_dragWnd.reset();
    // Released only if the viewport still holds the grab.
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    m_dragging = false;
    m_dropPosition = -1;
    viewport()->update();
}

// Settles positions left to right; a move only shifts sections at or after the target, so earlier
// positions stay put. Order [2,0,1] from visual [0,1,2]: section 2 moves from 2 to 0, giving
// [2,0,1], and later positions already match.
void CFlatHeaderCtrl::ApplyOrder(const std::vector<int>& order) {
    for (int position = 0; position < static_cast<int>(order.size()); ++position) {
        const int from = visualIndex(order[static_cast<std::size_t>(position)]);
        if (from >= 0 && from != position)
            moveSection(from, position);
    }
}

bool CFlatHeaderCtrl::PressUnderWay() const {
    return m_buttonFlags.testFlag(Qt::LeftButton) || m_dragging;
}

// Repeated calls with the same value do nothing, so the filter is installed at most once.
void CFlatHeaderCtrl::WatchPress(bool watch) {
    if (watch == m_watchingPress)
        return;
    m_watchingPress = watch;
    // Only while a press lasts: every event of the application passes this filter then.
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// Never consumes an event; it only decides whether the press was lost.
bool CFlatHeaderCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (!PressUnderWay())
        return false;
    bool interrupted = false;
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Only the header's own window being blocked, deactivated or hidden counts.
        interrupted = watched == window();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The press belongs to the header; a button event anywhere else means its
        // release went there. Events reach a window before its widgets: only widgets count.
        interrupted = watched->isWidgetType() && watched != viewport() && watched != this;
        break;
    case QEvent::MouseMove:
        // During a drag the viewport holds the mouse grab; any other grabber means the drag lost
        // the pointer.
        interrupted = m_dragging && QWidget::mouseGrabber() != viewport();
        break;
    default:
        break;
    }
    if (interrupted)
        CancelPress();
    return false;
}

void CFlatHeaderCtrl::hideEvent(QHideEvent* event) {
    QHeaderView::hideEvent(event);
    // A hidden header can get no release, so any press it holds is ended now.
    CancelPress();
}

void CFlatHeaderCtrl::CancelPress() {
    if (!PressUnderWay())
        return;
    // The drop position is cleared before the synthetic release, so EndDrag applies no reorder
    // even if not vetoed.
    m_dropPosition = -1;
    // Left of the first item, however far the list is scrolled: QHeaderView sees no click.
    const QPointF outside(-offset() - 1, -1);
    // The synthetic release runs through mouseReleaseEvent, which ends a drag or press and removes
    // the event filter, as a real release would.
    QMouseEvent release(QEvent::MouseButtonRelease, outside, viewport()->mapToGlobal(outside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&release);
}
