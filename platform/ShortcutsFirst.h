#pragma once

#include <QObject>

class QWidget;

namespace platform {

// Gives the shortcuts of a window's own actions (its menu's) the keys before the key
// bindings of its controls: under the X11 and GNOME key schemes a line edit takes Ctrl+E
// as "end of line" and a text edit more, so that a menu shortcut would work only where no
// text field has the focus. Watches every widget of the window, those added later too.
class ShortcutsFirst final : public QObject {
    Q_OBJECT
public:
    explicit ShortcutsFirst(QWidget& window);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget& m_window;
};

} // namespace platform
