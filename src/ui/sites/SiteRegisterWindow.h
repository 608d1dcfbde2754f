#pragma once

#include "base/UiText.h"
#include "sites/SiteRegister.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quorda::config::ui {
class Prompter;
}

namespace quorda::sites::ui {

// "Ügyfélnyilvántartás": a thin window over the SiteRegister. Searching as the installer
// types (client name, address, GSM number, and any phone number, account code, APN or server
// of any snapshot, old ones too); the chosen site's history newest first; what differs
// between two snapshots chosen in it, in the change list's view; the chosen snapshot opened
// into the configurator (to send it with the change list) or exported as a profile file.
//
// Object names: SiteSearch, SiteList (site id as Qt::UserRole of column 0; the row of
// unassigned snapshots has -1), HistoryHeading, SnapshotList (snapshot id as Qt::UserRole,
// several may be chosen), DiffHeading, SnapshotDiff (the change list's tree), SnapshotOpen,
// SnapshotExport, RegisterClose, RegisterStatus.
class SiteRegisterWindow : public QWidget {
    Q_OBJECT
public:
    struct Context {
        std::function<Language()> language;
        std::function<config::ui::Prompter&()> prompter;
        // Opens a snapshot into the module configurator; empty: the window offers no "open".
        std::function<bool(qint64 snapshotId)> openSnapshot;
        // The register file; empty: SiteRegister::defaultPath().
        QString registerPath;
    };

    explicit SiteRegisterWindow(Context context, QWidget* parent = nullptr);
    ~SiteRegisterWindow() override;

    void applyLanguage();
    SiteRegister& siteRegister() { return *m_register; }

protected:
    bool event(QEvent* event) override;

private:
    void refreshSites();
    void showHistory();
    void snapshotsChosen();
    void showDifferences(qint64 olderId, qint64 newerId);
    void exportChosen();
    void openChosen();
    QList<qint64> chosenSnapshots() const;
    std::optional<SiteData> siteOf(const SnapshotInfo& snapshot);
    void setStatus(const QString& text);
    QString foundBy(const QStringList& matched) const;
    QString text(TextId id) const { return uiText(id, m_language); }

    Context m_context;
    Language m_language = Language::Hungarian;
    std::unique_ptr<SiteRegister> m_register;
    QList<SnapshotInfo> m_unassigned;
    QLineEdit* m_search = nullptr;
    QTreeWidget* m_sites = nullptr;
    QLabel* m_historyHeading = nullptr;
    QTreeWidget* m_history = nullptr;
    QLabel* m_diffHeading = nullptr;
    QTreeWidget* m_diff = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace quorda::sites::ui
