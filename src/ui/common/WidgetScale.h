#pragma once

class QWidget;

namespace quorda::config::ui {

// Scales a window's contents by num/den, so that the whole window, not only its frame, fits
// a smaller or larger screen: the font of the window and every font size a control sets for
// itself, the minimum, maximum and fixed sizes the controls were given, and the margins and
// spacing of the layouts. The window's own size is left to the caller.
void scaleWidgetTree(QWidget* window, int num, int den);

} // namespace quorda::config::ui
