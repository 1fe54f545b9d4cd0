#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace app {

// A local file dropped anywhere on a window: on the window itself and on its controls,
// the text fields too, which would otherwise take the file's address as text.
class FileDrop final : public QObject {
public:
    FileDrop(QWidget& window, std::function<void(const QString&)> dropped);

    // Controls built after the window (the filter bar): their own drops go the same way.
    void Watch(QWidget& controls);

    // The local file a drag carries; empty unless it carries exactly one.
    static QString LocalFileOf(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_dropped;
};

} // namespace app
