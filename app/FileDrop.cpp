/*
 * Turns a single local file dragged onto a window, or onto any of its controls that accept drops,
 * into one call of the given callback with that file's path. The constructor parents the filter to
 * the window, so it lives as long as the window, and installs it on the window and, through Watch,
 * on the controls that already accept drops. Watch must be called again for controls created
 * later.
 */
#include "app/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace app {

FileDrop::FileDrop(QWidget& window, std::function<void(const QString&)> dropped)
    : QObject(&window), m_dropped(std::move(dropped)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    Watch(window);
}

void FileDrop::Watch(QWidget& controls) {
    // Controls that take drops of their own see the drag first.
    for (QWidget* child : controls.findChildren<QWidget*>()) {
        if (child->acceptDrops())
            child->installEventFilter(this);
    }
}

QString FileDrop::LocalFileOf(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    return urls.front().toLocalFile();
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (LocalFileOf(drag->mimeData()).isEmpty())
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = LocalFileOf(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_dropped(path);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace app
