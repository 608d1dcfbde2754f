#pragma once

class QLabel;
class QString;

namespace quorda::config::ui {

// Keeps a message label whole: its text wraps at the label's width and the label is as tall as
// the wrapped text needs, however long the message (a lost port, the doctor's advice) and
// however narrow the window; the text is its tool tip as well. Works inside status bars,
// whose layout would otherwise cut a long text at the window's edge.
void keepMessageWhole(QLabel* label);

// Whether the label shows all of its text at its present size (for tests and checks).
bool messageShownWhole(const QLabel* label);

} // namespace quorda::config::ui

namespace quorda::config::ui {

// A port name in a narrow place: long names (/dev/serial/by-id/usb-…-if00-port0) lose their
// middle, where they differ least; the full name is the tool tip.
void showPortName(QLabel* label, const QString& name, int maxWidth = 180);

} // namespace quorda::config::ui
