#include "platform/ShortcutsFirst.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace platform {

ShortcutsFirst::ShortcutsFirst(QWidget& window) : QObject(&window), m_window(window) {
    // On the application, so that a widget added to the window later is watched too; it
    // goes when the window does.
    qApp->installEventFilter(this);
}

bool ShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    const QList<QAction*> actions = m_window.findChildren<QAction*>();
    for (const QAction* action : actions) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            // Not accepted and not passed on: the control does not claim the key, so the
            // shortcut runs.
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace platform
