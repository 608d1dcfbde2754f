#pragma once

#include "app/ModuleConfiguratorHost.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace quorda::ui {

// The shell's own stand-in for the module configurator, used until the real window is
// registered through the ConfiguratorFactory. It shows what the shell handed over (kind,
// status text, software version, port hand-over) and remembers every opening.
class PlaceholderConfigurator : public QWidget, public ModuleConfiguratorHost {
    Q_OBJECT
public:
    explicit PlaceholderConfigurator(const ShellContext& context, QWidget* parent = nullptr);

    void setModuleSoftwareVersion(int version) override;
    void openForKind(int kind, const QString& statusText) override;

    QList<int> openedKinds() const { return m_openedKinds; }
    int kind() const { return m_kind; }
    // -1 until a demo choice or the module names one.
    int moduleSoftwareVersion() const { return m_version; }
    QString statusText() const { return m_statusText; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();

    ShellContext m_context;
    QList<int> m_openedKinds;
    int m_kind = 0;
    int m_version = -1;
    QString m_statusText;
    QLabel* m_summary = nullptr;
};

// The factory that builds the stand-in.
ConfiguratorFactory placeholderConfiguratorFactory();

} // namespace quorda::ui
