#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QTableWidget;

namespace quorda::config {
class SettingsModel;
}

namespace quorda::config::ui {

class PhonePickList;

// "CID/SMS": location name, partition names, ContactID code names and the SMS recipients
// of each code row. The grids and the per-row masks are read from and written to the
// settings model directly; the rest of the page is bound like any other.
class CidSmsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPartitionRows = 16;
    static constexpr int kShownCodeRows = 159;

    explicit CidSmsPage(QWidget* parent = nullptr);

    void setModel(SettingsModel* model) { m_model = model; }
    // Shows the model's grids and the selected row's recipients.
    void load();

    QTableWidget* partitionGrid() const { return m_partitions; }
    QTableWidget* codeGrid() const { return m_codes; }
    QMenu* partitionMenu() const { return m_partitionMenu; }
    QMenu* codeMenu() const { return m_codeMenu; }
    // Selects a code row (1-based) as a click on it would.
    void selectCodeRow(int row);

signals:
    void partitionTemplateRequested();
    void defaultCodesRequested();

private:
    void cellEdited(QTableWidget* grid, int row, int column);
    void showCodeRow(int row);

    SettingsModel* m_model = nullptr;
    QTableWidget* m_partitions = nullptr;
    QTableWidget* m_codes = nullptr;
    PhonePickList* m_recipients = nullptr;
    QLabel* m_rowName = nullptr;
    QMenu* m_partitionMenu = nullptr;
    QMenu* m_codeMenu = nullptr;
    bool m_loading = false;
};

} // namespace quorda::config::ui
