#pragma once

#include <QWidget>

class QTableWidget;

namespace quorda::config::ui {

// "Szám azonosítás": the SIM phonebook grid used for caller identification. The grid is not
// part of the configuration image; "Új" appends an empty row. Reading, writing, saving and
// opening the phonebook are the phonebook transfer's and stay disabled until it exists.
class CallerIdPage : public QWidget {
    Q_OBJECT
public:
    explicit CallerIdPage(QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid = nullptr;
};

} // namespace quorda::config::ui
