#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace quorda::gsm {
class SimPhonebook;
}

namespace quorda::config::ui {

// "Szám azonosítás": the SIM phonebook grid used for caller identification, a view of the
// core's SimPhonebook (row r of the grid is SIM location r; the "SIM" column shows where an
// entry was read from). The buttons only ask; the modem functions do the work.
//   "Olvasás"  read the SIM          "Elküldés"  write the grid (after a read)
//   "Új"       one more row          "Mentés" / "Megnyitás"  .sim files
class CallerIdPage : public QWidget {
    Q_OBJECT
public:
    explicit CallerIdPage(QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }

    // Shows this phonebook; cell edits go back into it. Not owned.
    void setPhonebook(gsm::SimPhonebook* phonebook);
    // Shows the phonebook's rows again.
    void refresh();
    // While a phonebook read or write runs, neither may start.
    void setBusy(bool busy);
    // A completed read makes writing possible.
    void setWriteAllowed(bool allowed);

signals:
    void readRequested();
    void writeRequested();
    void saveRequested();
    void openRequested();

private:
    void cellEdited(int row, int column);
    void updateButtons();

    QTableWidget* m_grid = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_open = nullptr;
    gsm::SimPhonebook* m_phonebook = nullptr;
    bool m_refreshing = false;
    bool m_busy = false;
    bool m_writeAllowed = false;
};

} // namespace quorda::config::ui
