#pragma once

#include "base/Edition.h"
#include "base/UiText.h"
#include "shell/PortCatalog.h"
#include "shell/PortProbe.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;

namespace quorda::ui {

// Choice of the serial port that every window uses ("comport"), by hand or by the automatic
// search. "Rendben" stores the choice and leads back to detection on that port (portChosen);
// "Mégse" and Escape store nothing and lead back to detection on the port as it was
// (cancelled). Neither ends the program: the window is a step of detection, not its end.
//
// The search says which port it tries, may be stopped with the same button, and stops by
// itself after one round over every port without an answer, saying so.
//
// Object names: comPortGroup, okButton ("Rendben"), cancelButton ("Mégse"), autoDetectButton
// (search / stop search), searchStatus; the radio items are named after the devices they
// open.
class PortSelectionWindow : public QDialog {
    Q_OBJECT
public:
    using PortLister = std::function<QList<PortChoice>()>;

    PortSelectionWindow(Edition edition, link::SerialLink& link, PortLister systemPorts,
                        QString runPort, PortCatalog::Naming naming = PortCatalog::platformNaming(),
                        QWidget* parent = nullptr);

    void setOkCaption(const QString& caption);
    void setCancelCaption(const QString& caption);
    void setLanguage(Language language);

    PortProbe& probe() { return m_probe; }
    const PortCatalog& catalog() const { return m_catalog; }
    int selectedIndex() const;
    // What "Rendben" stores: the selected item's COM name, stable name or device.
    QString selectedName() const;
    QMessageBox* readyMessage() const { return m_ready; }

    // Activation: the list of ports and the stored choice.
    void activate();
    // Lists the ports again when what the system reports has changed (an adapter plugged in
    // or out), keeping the selected device selected. Runs every kPollMs while the window is
    // shown: the system sends no notice of it.
    void refreshPorts();
    static constexpr int kPollMs = 1000;

public slots:
    void accept() override;
    void reject() override;

signals:
    // "Rendben": the name was stored (empty: nothing was selected, nothing stored).
    void portChosen(const QString& name);
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuildChoices(const QString& stored);
    void select(int index);
    void onFound(int index, const QString& name);
    void onTried(int index);
    void toggleSearch();
    void showSearchState();

    Edition m_edition;
    link::SerialLink& m_link;
    PortLister m_systemPorts;
    QString m_runPort;
    PortCatalog::Naming m_naming;
    PortCatalog m_catalog;
    PortProbe m_probe;
    QGroupBox* m_group = nullptr;
    QGridLayout* m_grid = nullptr;
    QButtonGroup* m_buttons = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_search = nullptr;
    QLabel* m_searchStatus = nullptr;
    Language m_language = Language::Hungarian;
    // Candidates tried in this search without an answer; a full round ends it.
    int m_tried = 0;
    QMessageBox* m_ready = nullptr;
    QTimer* m_poll = nullptr;
};

} // namespace quorda::ui
