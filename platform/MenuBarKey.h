#pragma once

class QMenuBar;

namespace platform {

// F10 opens the first menu of menuBar from anywhere in its window, as the desktops of
// Linux do, so that the menus and the commands only they hold are reached by keyboard.
// The arrow keys then move through the menus and Escape leaves them.
void OpenMenusByKey(QMenuBar& menuBar);

} // namespace platform
