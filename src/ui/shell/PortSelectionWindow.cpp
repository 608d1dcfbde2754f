/*
 * Lets the user pick a serial port from radio buttons or have a PortProbe search for one. Showing
 * the dialog rebuilds the list from the stored setting and starts a timer that follows ports
 * coming and going. The catalog, the probe's candidates and the button ids share one index, so
 * they are replaced together, and not while a search runs. Probe signals move the selection as
 * ports are tried, but only accept() writes the setting. Both ways out stop the probe, hide the
 * dialog and then emit their signal.
 */
#include "ui/shell/PortSelectionWindow.h"

#include "base/SettingsStore.h"
#include "ui/common/MessageFit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quorda::ui {
namespace {

// COM1..COM8 fill the first column; the ports the system reports follow in the second.
constexpr int kRowsPerColumn = PortCatalog::kComChoices;
// Wide enough for a two-line "nothing answered" in every language.
constexpr int kStatusWidth = 320;

} // namespace

// The catalog and the probe's candidates start empty here; activate(), called from showEvent,
// fills them.
PortSelectionWindow::PortSelectionWindow(Edition edition, link::SerialLink& link,
                                         PortLister systemPorts, QString runPort,
                                         PortCatalog::Naming naming, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_edition(edition), m_link(link), m_systemPorts(std::move(systemPorts)),
      m_runPort(std::move(runPort)), m_naming(naming), m_catalog({}, {}, naming),
      m_probe(link, {}) {
    setObjectName(QStringLiteral("PortSelectionWindow"));

    auto* layout = new QVBoxLayout(this);
    m_group = new QGroupBox(QStringLiteral("COM port"), this);
    m_group->setObjectName(QStringLiteral("comPortGroup"));
    m_grid = new QGridLayout(m_group);
    m_buttons = new QButtonGroup(this);
    layout->addWidget(m_group);

    m_search = new QPushButton(this);
    m_search->setObjectName(QStringLiteral("autoDetectButton"));
    // Dialog buttons are auto-default unless told otherwise, and a focused one would take Enter
    // from OK.
    m_search->setAutoDefault(false);
    layout->addWidget(m_search);
    m_searchStatus = new QLabel(this);
    m_searchStatus->setObjectName(QStringLiteral("searchStatus"));
    m_searchStatus->setMinimumWidth(kStatusWidth);
    layout->addWidget(m_searchStatus);
    config::ui::keepMessageWhole(m_searchStatus);

    auto* row = new QHBoxLayout;
    // The captions of OK and cancel follow the language (setOkCaption, setCancelCaption).
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    row->addWidget(m_ok);
    row->addWidget(cancel);
    layout->addLayout(row);

    connect(m_search, &QPushButton::clicked, this, &PortSelectionWindow::toggleSearch);
    connect(&m_probe, &PortProbe::portSelected, this, &PortSelectionWindow::onTried);
    connect(m_ok, &QPushButton::clicked, this, &PortSelectionWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &PortSelectionWindow::reject);
    connect(&m_probe, &PortProbe::portFound, this, &PortSelectionWindow::onFound);

    m_poll = new QTimer(this);
    m_poll->setObjectName(QStringLiteral("portPollTimer"));
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &PortSelectionWindow::refreshPorts);
    // Comes last because it writes the search button's caption, so that button must already exist.
    setLanguage(Language::Hungarian);
}

void PortSelectionWindow::setLanguage(Language language) {
    m_language = language;
    setWindowTitle(uiText(TextId::PortWindowTitle, language));
    showSearchState();
}

void PortSelectionWindow::toggleSearch() {
    if (m_probe.isRunning()) {
        m_probe.stop();
        m_searchStatus->clear();
    } else {
        // The count belongs to one search; left at its old value, it would end the next search too
        // early.
        m_tried = 0;
        m_probe.start();
    }
    showSearchState();
}

void PortSelectionWindow::showSearchState() {
    m_search->setText(uiText(
        m_probe.isRunning() ? TextId::PortSearchStop : TextId::PortSearchButton, m_language));
}

// Counts the ports tried in this search. With 10 candidates the first ten signals raise m_tried to
// 10, and the eleventh, which opens a second round, ends the search instead of moving the
// selection.
void PortSelectionWindow::onTried(int index) {
    // The probe itself would go round for ever; one round over every port is the answer.
    // The probe is inside its tick here and opens the port right after; it is stopped (and
    // the port closed) once that tick is over.
    if (m_tried >= static_cast<int>(m_probe.candidates().size())) {
        QTimer::singleShot(0, this, [this] {
            // Stop, OK or cancel may have ended the search before this queued call runs; the
            // status line they cleared must then stay empty.
            if (!m_probe.isRunning())
                return;
            m_probe.stop();
            // The search moved the selection from port to port, so a fruitless one puts it back on
            // the stored port.
            select(m_catalog.indexForStored(
                SettingsStore::ReadSetting(m_edition.settingsKey(), setting::kComPort)));
            m_searchStatus->setText(uiText(TextId::PortSearchNothing, m_language));
            showSearchState();
        });
        return;
    }
    ++m_tried;
    select(index);
    const QString name =
        index >= 0 && index < m_catalog.size() ? m_catalog.choices().at(index).label() : QString();
    m_searchStatus->setText(uiText(TextId::PortSearching, m_language).arg(name));
}

void PortSelectionWindow::setOkCaption(const QString& caption) {
    m_ok->setText(caption);
}

void PortSelectionWindow::setCancelCaption(const QString& caption) {
    // The cancel button has no member of its own and is found by the object name set in the
    // constructor; the two names must stay equal, as the result is used without a null check.
    findChild<QPushButton*>(QStringLiteral("cancelButton"))->setText(caption);
}

void PortSelectionWindow::showEvent(QShowEvent* event) {
    // Fills the list before polling starts, so the first tick has a real catalog to compare with.
    activate();
    m_poll->start();
    QDialog::showEvent(event);
}

void PortSelectionWindow::hideEvent(QHideEvent* event) {
    m_poll->stop();
    QDialog::hideEvent(event);
}

// Runs on each poll tick. It rebuilds the buttons only when the labels differ, so an unchanged
// list keeps its widgets and the user's selection.
void PortSelectionWindow::refreshPorts() {
    if (m_probe.isRunning())
        return;
    const QString stored = SettingsStore::ReadSetting(m_edition.settingsKey(), setting::kComPort);
    const PortCatalog fresh(m_systemPorts ? m_systemPorts() : QList<PortChoice>{}, m_runPort,
                            m_naming, stored);
    auto labels = [](const PortCatalog& catalog) {
        QStringList list;
        for (const PortChoice& choice : catalog.choices())
            list << choice.label();
        return list;
    };
    if (labels(fresh) == labels(m_catalog))
        return;
    // Read before the rebuild deletes the buttons. The device is remembered by name because its
    // index can shift: if a new port is listed ahead of the one at 9, that one moves to 10. If the
    // device is no longer found, the stored port is selected.
    const int index = selectedIndex();
    const QString device =
        index >= 0 && index < m_catalog.size() ? m_catalog.choices().at(index).name : QString();
    rebuildChoices(stored);
    const int kept = device.isEmpty() ? -1 : m_catalog.indexForStored(device);
    select(kept >= 0 ? kept : m_catalog.indexForStored(stored));
}

// Starts again from the stored port, or the default when none is stored, so a selection left
// unconfirmed at an earlier showing is dropped.
void PortSelectionWindow::activate() {
    const QString stored =
        readSettingOrDefault(m_edition.settingsKey(), setting::kComPort, setting::kDefaultComPort);
    rebuildChoices(stored);
    select(m_catalog.indexForStored(stored));
}

void PortSelectionWindow::rebuildChoices(const QString& stored) {
    if (m_probe.isRunning())
        return; // the search walks the list it started with
    m_catalog = PortCatalog(m_systemPorts ? m_systemPorts() : QList<PortChoice>{}, m_runPort,
                            m_naming, stored);
    m_probe.setCandidates(m_catalog.names());
    // buttons() returns a list of its own, so removing from the group inside the loop is fine.
    // Deleting a radio button also takes it out of the grid.
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    for (int i = 0; i < m_catalog.size(); ++i) {
        const PortChoice& choice = m_catalog.choices().at(i);
        auto* radio = new QRadioButton(choice.label(), m_group);
        radio->setObjectName(choice.name);
        m_buttons->addButton(radio, i);
        // Fills column by column: with eight rows, index 7 lands in row 7 of column 0 and index 8
        // in row 0 of column 1.
        m_grid->addWidget(radio, i % kRowsPerColumn, i / kRowsPerColumn);
    }
}

// An index without a button, such as -1, leaves nothing checked; selectedIndex() then returns -1
// and selectedName() an empty string.
void PortSelectionWindow::select(int index) {
    // An exclusive group refuses to clear its last checked item; clearing needs it off.
    m_buttons->setExclusive(false);
    for (QAbstractButton* button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
    if (QAbstractButton* button = m_buttons->button(index))
        button->setChecked(true);
}

int PortSelectionWindow::selectedIndex() const {
    return m_buttons->checkedId();
}

QString PortSelectionWindow::selectedName() const {
    const int index = selectedIndex();
    return index >= 0 && index < m_catalog.size() ? m_catalog.choices().at(index).storedName()
                                                  : QString();
}

void PortSelectionWindow::onFound(int index, const QString& name) {
    select(index);
    const int com = PortCatalog::comNumber(name);
    // A name without a COM number is shown as the catalog's stored name, which selectedName() can
    // supply only because select(index) ran first.
    const QString port = com > 0 ? QStringLiteral("COM%1").arg(com) : selectedName();
    const QString text = uiText(TextId::PortSearchFound, m_language).arg(port);
    m_searchStatus->setText(text);
    showSearchState();
    // The box is created at the first find and reused later, hence the setText below. open()
    // returns at once, so the probe's signal is not held up until the user answers.
    if (!m_ready) {
        m_ready =
            new QMessageBox(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
        m_ready->setObjectName(QStringLiteral("readyMessage"));
    }
    m_ready->setText(text);
    m_ready->open();
}

void PortSelectionWindow::accept() {
    // "Rendben": the selected port is stored, and detection goes on there.
    m_probe.stop();
    m_searchStatus->clear();
    showSearchState();
    const QString name = selectedName();
    // With nothing selected the old setting stays, yet portChosen is still emitted, with an empty
    // name. The write precedes the signal, so a receiver that reads the setting gets the new port.
    if (!name.isEmpty())
        SettingsStore::WriteSetting(m_edition.settingsKey(), setting::kComPort, name);
    QDialog::accept();
    emit portChosen(name);
}

void PortSelectionWindow::reject() {
    // "Mégse" (and Escape): nothing is stored; detection goes on as it was.
    m_probe.stop();
    m_searchStatus->clear();
    showSearchState();
    QDialog::reject();
    emit cancelled();
}

} // namespace quorda::ui
