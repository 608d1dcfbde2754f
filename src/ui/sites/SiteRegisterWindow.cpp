/*
 * Lets the user search the register, look through the snapshots of a site, compare two of them,
 * and open or export one. Control runs down a chain: refreshSites fills the site list and sets its
 * current row, which leads to showHistory; that fills the snapshot list and selects rows, which
 * leads to snapshotsChosen; that sets the buttons and calls showDifferences for a pair. Rows carry
 * ids in their item data, and the snapshot itself is read from the register again when it is
 * compared, exported or opened. The language is kept in m_language and checked again on
 * activation.
 */
#include "ui/sites/SiteRegisterWindow.h"

#include "base/DeviceKind.h"
#include "config/SettingsDiff.h"
#include "sites/SnapshotDiff.h"
#include "ui/common/ChangeTree.h"
#include "ui/common/Prompter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace quorda::sites::ui {
namespace {

// Stands where a site id would be in the row's data. It differs from 0, which refreshSites uses
// for "no row was current".
constexpr qint64 kUnassignedRow = -1;

// Shown in local time. An invalid time, such as that of a site without a recorded visit, leaves
// the cell empty.
QString timeText(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                          : QString();
}

QLabel* heading(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The rows have no children, so the space for expand arrows is dropped; uniform heights spare the
// view from measuring every row.
QTreeWidget* list(const char* name, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setAlternatingRowColors(true);
    return tree;
}

} // namespace

// The order matters: the language is read before any text is asked for, the signals are connected
// before the first fill so that it runs through the whole chain, and the register is opened before
// refreshSites reads it.
SiteRegisterWindow::SiteRegisterWindow(Context context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(std::move(context)),
      m_register(std::make_unique<SiteRegister>()) {
    setObjectName(QStringLiteral("SiteRegisterWindow"));
    if (m_context.language)
        m_language = m_context.language();

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SiteSearch"));
    m_search->setClearButtonEnabled(true);
    m_sites = list("SiteList", this);
    m_sites->setColumnCount(6);
    m_historyHeading = heading("HistoryHeading", this);
    m_history = list("SnapshotList", this);
    m_history->setColumnCount(5);
    m_history->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_diffHeading = heading("DiffHeading", this);
    m_diffHeading->setWordWrap(true);
    m_diff = new QTreeWidget(this);
    m_diff->setObjectName(QStringLiteral("SnapshotDiff"));
    m_open = new QPushButton(this);
    m_open->setObjectName(QStringLiteral("SnapshotOpen"));
    // Without a callback the button stays hidden for the life of the window; snapshotsChosen
    // changes whether it is enabled, not whether it is visible.
    m_open->setVisible(bool(m_context.openSnapshot));
    m_export = new QPushButton(this);
    m_export->setObjectName(QStringLiteral("SnapshotExport"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("RegisterClose"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("RegisterStatus"));
    m_status->setWordWrap(true);

    auto* left = new QWidget(this);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(m_search);
    leftColumn->addWidget(m_sites, 1);
    auto* history = new QWidget(this);
    auto* historyColumn = new QVBoxLayout(history);
    historyColumn->setContentsMargins(0, 0, 0, 0);
    historyColumn->addWidget(m_historyHeading);
    historyColumn->addWidget(m_history, 1);
    auto* diff = new QWidget(this);
    auto* diffColumn = new QVBoxLayout(diff);
    diffColumn->setContentsMargins(0, 0, 0, 0);
    diffColumn->addWidget(m_diffHeading);
    diffColumn->addWidget(m_diff, 1);
    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(history);
    right->addWidget(diff);
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 1);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("RegisterSplitter"));
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_open);
    buttons->addWidget(m_export);
    buttons->addWidget(m_close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(split, 1);
    column->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &SiteRegisterWindow::refreshSites);
    connect(m_sites, &QTreeWidget::currentItemChanged, this, &SiteRegisterWindow::showHistory);
    connect(m_history, &QTreeWidget::itemSelectionChanged, this,
            &SiteRegisterWindow::snapshotsChosen);
    // Works on the selection, not on the item that was clicked, so openChosen does nothing unless
    // exactly one row is selected.
    connect(m_history, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_context.openSnapshot)
            openChosen();
    });
    connect(m_open, &QPushButton::clicked, this, &SiteRegisterWindow::openChosen);
    connect(m_export, &QPushButton::clicked, this, &SiteRegisterWindow::exportChosen);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    resize(1180, 640);
    split->setSizes({700, 460});
    if (!m_register->open(m_context.registerPath.isEmpty() ? SiteRegister::defaultPath()
                                                           : m_context.registerPath))
        setStatus(text(TextId::RegisterUnavailable).arg(m_register->error()));
    else if (!m_register->warning().isEmpty())
        setStatus(m_register->takeWarning());
    // Neither this nor refreshSites touches the status line, so the message about opening the
    // register stays readable.
    applyLanguage();
    refreshSites();
}

SiteRegisterWindow::~SiteRegisterWindow() = default;

bool SiteRegisterWindow::event(QEvent* event) {
    // The configurator's language may have changed while the window was in the background.
    if (event->type() == QEvent::WindowActivate && m_context.language &&
        m_context.language() != m_language) {
        // The new language is stored first because text() reads it. The lists are then rebuilt,
        // since the unassigned row, the match words and the operation names are translated when
        // their rows are made.
        m_language = m_context.language();
        applyLanguage();
        refreshSites();
    }
    return QWidget::event(event);
}

void SiteRegisterWindow::applyLanguage() {
    setWindowTitle(text(TextId::SiteRegisterTitle));
    m_search->setPlaceholderText(text(TextId::SiteSearchHint));
    // One translated text holds all the captions, split at '|'; it needs as many parts as the list
    // has columns, in the same order.
    m_sites->setHeaderLabels(text(TextId::SiteColumns).split(QLatin1Char('|')));
    m_historyHeading->setText(text(TextId::HistoryHeading));
    m_history->setHeaderLabels(text(TextId::SnapshotColumns).split(QLatin1Char('|')));
    m_open->setText(text(TextId::OpenInConfigurator));
    m_export->setText(text(TextId::ExportProfileButton));
    m_close->setText(text(TextId::CloseButton));
    // The heading of the comparison and its lines depend on the language too, so they are made
    // again from the present selection.
    snapshotsChosen();
}

QString SiteRegisterWindow::foundBy(const QStringList& matched) const {
    // The register names what matched in English; the window says it in its language.
    static const char* const kinds[] = {"client name", "address", "GSM number", "phone",
                                        "account",     "apn",     "server"};
    // The translated words must stand in the same order as kinds, because the index links them. A
    // missing word gives an empty string, not a crash.
    const QStringList words = text(TextId::SiteMatchKinds).split(QLatin1Char('|'));
    QStringList shown;
    for (const QString& what : matched) {
        QString line = what;
        for (int i = 0; i < int(std::size(kinds)); ++i) {
            const QString kind = QString::fromLatin1(kinds[i]);
            // Matches the whole kind or the kind followed by a space, and keeps the rest: "phone
            // 1234" matches index 3 and becomes the fourth translated word plus " 1234". A text
            // that fits no kind is shown unchanged.
            if (what == kind || what.startsWith(kind + QLatin1Char(' '))) {
                line = words.value(i) + what.mid(kind.size());
                break;
            }
        }
        shown.append(line);
    }
    return shown.join(QStringLiteral(", "));
}

// Runs on every change of the search text. It keeps the current row by its id, so typing does not
// throw the user off a site that still matches.
void SiteRegisterWindow::refreshSites() {
    const QTreeWidgetItem* current = m_sites->currentItem();
    // Read out before the clear below, which deletes the items; the current pointer must not be
    // used after it.
    const qint64 chosen = current ? current->data(0, Qt::UserRole).toLongLong() : 0;
    const QString search = m_search->text().trimmed();
    m_sites->clear();
    if (!m_register->isOpen())
        return;
    QTreeWidgetItem* again = nullptr;
    // Kept in a member because showHistory lists these snapshots when the unassigned row is
    // current. The list therefore follows the search, while a site's history is loaded in full.
    m_unassigned = m_register->searchUnassigned(search);
    if (!m_unassigned.isEmpty()) {
        auto* item = new QTreeWidgetItem(
            m_sites, {text(TextId::UnassignedSnapshots), QString(), QString(), QString(),
                      timeText(m_unassigned.first().time), QString::number(m_unassigned.size())});
        item->setData(0, Qt::UserRole, kUnassignedRow);
        QFont italic = item->font(0);
        italic.setItalic(true);
        item->setFont(0, italic);
        if (chosen == kUnassignedRow)
            again = item;
    }
    for (const SiteMatch& match : m_register->search(search)) {
        const SiteData& site = match.site;
        // The last column says why the site matched; with an empty search there is nothing to
        // explain, so it stays blank.
        auto* item =
            new QTreeWidgetItem(m_sites, {site.clientName, site.address, site.gsmNumber,
                                          site.panelType, timeText(site.lastVisit),
                                          search.isEmpty() ? QString() : foundBy(match.matched)});
        item->setData(0, Qt::UserRole, site.id);
        if (site.id == chosen)
            again = item;
    }
    for (int c = 0; c < m_sites->columnCount(); ++c)
        m_sites->resizeColumnToContents(c);
    // Reached when nothing was current before or the former row no longer matches. With an
    // unassigned row and three sites there are four rows and row 1, the first site, is taken; with
    // the unassigned row alone it is row 0.
    if (!again && m_sites->topLevelItemCount() > 0) {
        // The unassigned row is no site to start with when there are sites.
        again = m_sites->topLevelItem(
            m_sites->topLevelItemCount() > 1 && m_unassigned.size() > 0 ? 1 : 0);
    }
    // The clear left no current item, so setting one signals a change and showHistory runs through
    // the connection. With no rows nothing changes and no signal comes, hence the direct call that
    // empties the history.
    m_sites->setCurrentItem(again);
    if (!again)
        showHistory();
}

void SiteRegisterWindow::showHistory() {
    m_history->clear();
    const QTreeWidgetItem* item = m_sites->currentItem();
    if (item && m_register->isOpen()) {
        const qint64 site = item->data(0, Qt::UserRole).toLongLong();
        // The test for the marker must come first, as -1 is not an id to look up in the register.
        const QList<SnapshotInfo> snapshots =
            site == kUnassignedRow ? m_unassigned : m_register->history(site);
        const QStringList operations = text(TextId::SnapshotOperations).split(QLatin1Char('|'));
        for (const SnapshotInfo& snapshot : snapshots) {
            // The operation's number is the index into the translated names, so their order must
            // follow the enum; a number beyond the list gives an empty cell.
            auto* row = new QTreeWidgetItem(
                m_history,
                {timeText(snapshot.time), operations.value(static_cast<int>(snapshot.operation)),
                 QString::number(snapshot.kind), snapshot.software, snapshot.who});
            row->setData(0, Qt::UserRole, snapshot.id);
            // Kept beside the id so that snapshotsChosen can decide about opening without reading
            // the register.
            row->setData(0, Qt::UserRole + 1, snapshot.kind);
        }
        for (int c = 0; c < m_history->columnCount(); ++c)
            m_history->resizeColumnToContents(c);
        // The newest two side by side: what changed at the last visit.
        if (m_history->topLevelItemCount() >= 2) {
            m_history->topLevelItem(0)->setSelected(true);
            m_history->topLevelItem(1)->setSelected(true);
        }
        // A plain setCurrentItem would also change the selection and break up the pair just
        // selected; NoUpdate moves just the keyboard position. A single snapshot is thus current
        // but not selected.
        m_history->setCurrentItem(m_history->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
    // Needed when no row was selected above, as with one snapshot or none: the buttons and the
    // heading must still match the empty selection.
    snapshotsChosen();
}

// Walks the rows because selectedItems promises no particular order, and the comparison relies on
// the order to tell older from newer.
QList<qint64> SiteRegisterWindow::chosenSnapshots() const {
    QList<qint64> ids;
    // In list order: newest first.
    for (int i = 0; i < m_history->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_history->topLevelItem(i);
        if (item->isSelected())
            ids.append(item->data(0, Qt::UserRole).toLongLong());
    }
    return ids;
}

void SiteRegisterWindow::snapshotsChosen() {
    const QList<qint64> ids = chosenSnapshots();
    // Its first item is read below only after the test for exactly one id, so an empty selection
    // is never dereferenced.
    const QList<QTreeWidgetItem*> chosen = m_history->selectedItems();
    // Only the module configurator opens snapshots; the devices' own windows do not.
    m_open->setEnabled(ids.size() == 1 &&
                       isModuleKind(chosen.first()->data(0, Qt::UserRole + 1).toInt()));
    m_export->setEnabled(ids.size() == 1);
    m_diff->clear();
    // The old comparison is already cleared here, so with none, one or more than two rows the
    // heading asks for a pair over an empty tree.
    if (ids.size() != 2) {
        m_diffHeading->setText(text(TextId::DiffPickTwo));
        return;
    }
    // The ids come newest first: with rows 42 and 40 selected they are {42, 40}, and the call is
    // showDifferences(40, 42). Swapping them would show the changes backwards.
    showDifferences(ids.at(1), ids.at(0));
}

void SiteRegisterWindow::showDifferences(qint64 olderId, qint64 newerId) {
    const std::optional<SnapshotInfo> older = m_register->snapshot(olderId);
    const std::optional<SnapshotInfo> newer = m_register->snapshot(newerId);
    if (!older || !newer)
        return;
    // Snapshots of different device kinds are not compared; the heading says so and the tree stays
    // empty.
    if (older->kind != newer->kind) {
        m_diffHeading->setText(text(TextId::DiffOtherKinds));
        return;
    }
    // The register's comparison (the one of "quorda-cli diff ID ID"), grouped by page as the
    // change list before a send shows it; a device's fields have no pages.
    const std::optional<SiteData> olderSite = siteOf(*older);
    const std::optional<SiteData> newerSite = siteOf(*newer);
    const QStringList lines =
        isModuleKind(newer->kind)
            ? config::groupedChangeLines(
                  snapshotChanges(*older, olderSite, *newer, newerSite, m_language), m_language)
            : snapshotDiffLines(*older, olderSite, *newer, newerSite);
    QString title = text(TextId::DiffHeading).arg(timeText(older->time), timeText(newer->time));
    // Equal snapshots still get the heading with both times, and a second line tells that the
    // empty tree is a result.
    if (lines.isEmpty())
        title += QLatin1Char('\n') + text(TextId::NoChanges);
    m_diffHeading->setText(title);
    config::ui::fillChangeTree(m_diff, lines);
}

// An unassigned snapshot has no site id, so it gives an empty optional without asking the
// register. Callers must accept that.
std::optional<SiteData> SiteRegisterWindow::siteOf(const SnapshotInfo& snapshot) {
    return snapshot.siteId ? m_register->site(*snapshot.siteId) : std::nullopt;
}

void SiteRegisterWindow::exportChosen() {
    const QList<qint64> ids = chosenSnapshots();
    if (ids.size() != 1)
        return;
    const std::optional<SnapshotInfo> snapshot = m_register->snapshot(ids.first());
    if (!snapshot)
        return;
    // Called without a test, unlike language and openSnapshot, so whoever creates the window must
    // supply a prompter.
    config::ui::Prompter& prompter = m_context.prompter();
    const QString path = prompter.saveFileName(
        this, isModuleKind(snapshot->kind) ? QStringLiteral("Save File (*.dat)")
                                           : QStringLiteral("Device profile (*.json)"));
    // An empty path means that no file was chosen: nothing is written and the status keeps its
    // text.
    if (path.isEmpty())
        return;
    const quorda::FileResult written = exportSnapshot(*snapshot, siteOf(*snapshot), path);
    // A failed write is reported with its own error text, and the status line does not claim an
    // export.
    if (!written) {
        prompter.inform(this, written.error);
        return;
    }
    setStatus(text(TextId::ExportDone).arg(path));
}

void SiteRegisterWindow::openChosen() {
    const QList<qint64> ids = chosenSnapshots();
    if (ids.size() != 1 || !m_context.openSnapshot)
        return;
    const std::optional<SnapshotInfo> snapshot = m_register->snapshot(ids.first());
    if (!snapshot)
        return;
    // The status changes only when the callback returns true. A snapshot without a site is named
    // with the same words as the unassigned row.
    if (m_context.openSnapshot(snapshot->id)) {
        const std::optional<SiteData> site = siteOf(*snapshot);
        setStatus(text(TextId::SnapshotOpened)
                      .arg(timeText(snapshot->time),
                           site ? site->clientName : text(TextId::UnassignedSnapshots)));
    }
}

void SiteRegisterWindow::setStatus(const QString& status) {
    m_status->setText(status);
}

} // namespace quorda::sites::ui
