#pragma once

class QLabel;
class QPushButton;
class QWidget;

namespace quorda::config::ui {

// The row under the pages: the four transfer buttons, the stop button, the hidden service
// buttons, the clock (Edition 50) and the brand.
struct ButtonRow {
    QPushButton* send = nullptr;    // BitBtn1
    QPushButton* read = nullptr;    // BitBtn2
    QPushButton* quit = nullptr;    // BitBtn3
    QPushButton* restart = nullptr; // BitBtn4
    // The way out of an operation that does not finish (no module, wrong port): usable only
    // while the sequencer is busy.
    QPushButton* stop = nullptr;
    QPushButton* memoryLoad = nullptr;
    // The two uploads are enabled by the voice upload's functions.
    QPushButton* sirenUpload = nullptr;
    QPushButton* fastImageWrite = nullptr;
    QLabel* clock = nullptr;
    QLabel* brand = nullptr;
};

// Lays the row out in row (an empty widget); the window connects the buttons.
ButtonRow addButtonRow(QWidget* row);

} // namespace quorda::config::ui
