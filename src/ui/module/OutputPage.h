#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;

namespace quorda::config::ui {

class RadioGroup;

// "Kimenet": the two relay outputs. The time field shows the held time in the unit chosen
// beside it; the settings model keeps the held time in seconds.
class OutputPage : public QWidget {
    Q_OBJECT
public:
    explicit OutputPage(QWidget* parent = nullptr);

    QFrame* panel(int output) const { return output == 1 ? m_panel1 : m_panel2; }
    QLabel* expansionNote() const { return m_note; }
    // Timed (MONO) outputs use time and unit; bistable ones grey them out.
    void applyTypeRule(int output);

private:
    QFrame* buildPanel(int output);

    QFrame* m_panel1 = nullptr;
    QFrame* m_panel2 = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace quorda::config::ui
