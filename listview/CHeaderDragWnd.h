#pragma once

#include <QPixmap>
#include <QWidget>

// The floating picture of a heading being dragged: a raised tile that follows the cursor,
// stays on top and never takes the focus. It shows the picture it is given and knows
// nothing of what drew it.
class CHeaderDragWnd final : public QWidget {
    Q_OBJECT
public:
    explicit CHeaderDragWnd(QWidget* owner = nullptr);

    // Places the (still hidden) window over screenRect, showing picture, which is drawn
    // at screenRect's size and the screen's device pixel ratio.
    void CreateOverItem(const QRect& screenRect, const QPixmap& picture);

private:
    void paintEvent(QPaintEvent* event) override;

    QPixmap m_picture;
};
