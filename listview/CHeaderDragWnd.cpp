/*
 * Sets up the floating drag tile as a frameless, always-on-top tool window that takes no focus,
 * then paints the pixmap last given to CreateOverItem at its top-left corner.
 */
#include "listview/CHeaderDragWnd.h"

#include <QPainter>

CHeaderDragWnd::CHeaderDragWnd(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("MFCFHDragWnd"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt draws no background under the paint, so the picture must cover the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void CHeaderDragWnd::CreateOverItem(const QRect& screenRect, const QPixmap& picture) {
    m_picture = picture;
    setGeometry(screenRect);
    update();
}

void CHeaderDragWnd::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
