/*
 * Adds an F10 shortcut to menuBar's window that makes the first visible, enabled menu active.
 */
#include "platform/MenuBarKey.h"

#include <QAction>
#include <QMenuBar>
#include <QShortcut>

namespace platform {

void OpenMenusByKey(QMenuBar& menuBar) {
    QWidget* window = menuBar.window();
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), window);
    key->setContext(Qt::WindowShortcut);
    // menuBar is the connection's context, so the connection ends when it is destroyed.
    QObject::connect(key, &QShortcut::activated, &menuBar, [&menuBar] {
        for (QAction* menu : menuBar.actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                menuBar.setActiveAction(menu);
                return;
            }
        }
    });
}

} // namespace platform
