// Every window in every language: what the user sees changes with the language, and nothing
// Hungarian is left in English, German or Slovenian. One data row per window; a new window
// is one more row in windows().
#include "base/UiText.h"
#include "gsm/EventLogReader.h"
#include "gsm/MeasurementRingReader.h"
#include "gsm/MonitorCapture.h"
#include "gsm/StatusPoll.h"
#include "link/CommandSequencer.h"
#include "support/FakeLink.h"
#include "support/HandTicks.h"
#include "support/RecordingPrompter.h"
#include "support/Screens.h"
#include "support/TempSettings.h"
#include "support/WindowFixture.h"
#include "ui/common/QtTranslations.h"
#include "ui/common/SafeWriteDialogs.h"
#include "ui/devices/AreaTrackerWindow.h"
#include "ui/devices/ConverterHelpWindow.h"
#include "ui/devices/ConverterWindow.h"
#include "ui/devices/GprsCommunicatorWindow.h"
#include "ui/devices/GprsTrackerWindow.h"
#include "ui/devices/TrackerWiringWindow.h"
#include "ui/gsm/ChartWindow.h"
#include "ui/gsm/ContactWindow.h"
#include "ui/gsm/EventLogWindow.h"
#include "ui/gsm/ModuleStatusWindow.h"
#include "ui/gsm/MonitorWindow.h"
#include "ui/gsm/ScreenSizeWindow.h"
#include "ui/gsm/WiringDiagramWindow.h"
#include "ui/shell/ApplicationShell.h"
#include "ui/shell/DeviceSelectionWindow.h"
#include "ui/shell/PortSelectionWindow.h"
#include "ui/sites/SiteRegisterWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace quorda;

namespace {

// The numeric values of these languages, 0 to 3, serve as keys, as stored setting and as array
// index further down, so their order matters there.
constexpr Language kLanguages[] = {Language::Hungarian, Language::English, Language::German,
                                   Language::Slovenian};

// A window built and shown in one language, and whatever it needs to live.
struct Shown {
    // Owns whatever the window depends on. A shared_ptr<void> remembers how to delete the object
    // it was made from, so rigs of different types fit in one field.
    std::shared_ptr<void> keep;
    // Not owned: it points into what keep holds and is valid only as long as keep is.
    QWidget* root = nullptr;
};
using WindowFactory = std::function<Shown(Language)>;

// Tells a widget that was hidden by a call from one that is merely not on screen yet. isVisible()
// would not do, as it is false for every child of a window that has not been shown.
bool explicitlyHidden(const QWidget* w) {
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
           w->testAttribute(Qt::WA_WState_Hidden);
}

// Blank texts are dropped, so a label that is empty in one language and filled in another shows up
// as a difference in the keys. A second text under the same path replaces the first.
void addText(QMap<QString, QString>& texts, const QString& path, const QString& text) {
    if (!text.trimmed().isEmpty())
        texts.insert(path, text);
}

// Collects the captions of the widget's actions and goes down into submenus, extending the path at
// each level, as in "/action1/action0".
void walkActions(QMap<QString, QString>& texts, const QString& path, QWidget* owner) {
    int i = 0;
    for (QAction* action : owner->actions()) {
        // The number is taken before hidden actions and separators are skipped, so it is the
        // action's position in the menu. With a separator in the middle of three actions the paths
        // end in action0 and action2.
        const QString at = path + QStringLiteral("/action%1").arg(i++);
        if (!action->isVisible() || action->isSeparator())
            continue;
        addText(texts, at, action->text());
        if (QMenu* menu = action->menu())
            walkActions(texts, at, menu);
    }
}

// The texts a user can see: window title, labels, buttons, group titles, read-only text
// views, shown tabs, list items, table headings, menu titles and items. Typed values (line
// edits, spin boxes) are data and are left out.
void walk(QMap<QString, QString>& texts, QWidget* w, const QString& path) {
    if (auto* label = qobject_cast<QLabel*>(w))
        addText(texts, path, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        addText(texts, path, button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        addText(texts, path, group->title());
    // A read-only text view holds a guide the window wrote, not something typed.
    if (auto* view = qobject_cast<QPlainTextEdit*>(w); view && view->isReadOnly())
        addText(texts, path, view->toPlainText());
    if (auto* view = qobject_cast<QTextEdit*>(w); view && view->isReadOnly())
        addText(texts, path, view->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // All entries are taken, not just the current one, so an untranslated choice is found
        // without opening the list.
        for (int i = 0; i < combo->count(); ++i)
            addText(texts, path + QStringLiteral("#%1").arg(i), combo->itemText(i));
    }
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
        // Only the headings are read, because the cells hold data. A column without a heading item
        // gives a null pointer and is passed over.
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QTableWidgetItem* item = table->horizontalHeaderItem(c))
                addText(texts, path + QStringLiteral("@%1").arg(c), item->text());
        }
    }
    // A hidden header still has a text, which the user never sees, so it is left out.
    if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && !tree->isHeaderHidden()) {
        for (int c = 0; c < tree->columnCount(); ++c)
            addText(texts, path + QStringLiteral("@%1").arg(c), tree->headerItem()->text(c));
    }
    if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w))
        walkActions(texts, path, w);
    auto* tabs = qobject_cast<QTabWidget*>(w);
    if (tabs) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                addText(texts, path + QStringLiteral("/tab%1").arg(i), tabs->tabText(i));
        }
    }
    int index = 0;
    // children() also returns layouts and other objects that are not widgets, which the cast
    // filters out. Child widgets that are windows of their own are not part of what this window
    // shows.
    for (QObject* child : w->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        // Unnamed widgets are told apart by class and position among their sibling widgets: an
        // unnamed QLabel that comes second becomes "QLabel1". The paths have to come out the same
        // in every language, as the test compares them key by key.
        const QString at =
            path + QLatin1Char('/') +
            (widget->objectName().isEmpty()
                 ? QString::fromLatin1(widget->metaObject()->className()) + QString::number(index)
                 : widget->objectName());
        // Counted before the hidden check below, so a hidden widget uses up its number and the
        // paths of its later siblings do not shift.
        ++index;
        // Pages of a tab widget are hidden by their stack; a page counts when its tab does.
        if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            // QTabWidget keeps its pages in a stacked widget, whose parent is the tab widget. For
            // a stacked widget that stands alone owner is null, and all its pages are walked,
            // including those not in front.
            auto* owner = qobject_cast<QTabWidget*>(stack->parentWidget());
            if (owner && !owner->isTabVisible(owner->indexOf(widget)))
                continue;
        } else if (explicitlyHidden(widget) && !qobject_cast<QMenu*>(widget)) {
            continue;
        }
        walk(texts, widget, at);
    }
}

// The window title gets a key of its own, because the path of the root widget may already be taken
// by the root's own text.
QMap<QString, QString> shownTexts(QWidget* root) {
    QMap<QString, QString> texts;
    addText(texts, QStringLiteral("(title)"), root->windowTitle());
    walk(texts, root, root->objectName());
    return texts;
}

// Letters that Hungarian has and English, German and Slovenian do not.
bool hasHungarianLetter(const QString& text) {
    // The letters ö and ü are left out because German has them too; with them in the list, correct
    // German texts would fail.
    static const QString letters = QStringLiteral("áéíóőúűÁÉÍÓŐÚŰ");
    for (const QChar c : text) {
        if (letters.contains(c))
            return true;
    }
    return false;
}

// Applied to English texts only. isLetter() keeps signs such as an arrow or an ellipsis from
// counting, and the limit leaves out the plain ASCII letters.
bool hasAccentedLetter(const QString& text) {
    for (const QChar c : text) {
        if (c.isLetter() && c.unicode() > 0x7e)
            return true;
    }
    return false;
}

Shown configurator(int kind, Language language) {
    // The fixture owns the configurator window, so it goes into Shown as the keeper and the window
    // is handed out as a plain pointer.
    auto fixture = std::make_shared<WindowFixture>(1, kind);
    fixture->window->openForKind(kind);
    // The language is switched through the menu action, as a user would do it. The action's name
    // is picked by the language's number, so German, 2, triggers "German1". For Hungarian nothing
    // is clicked; the window is taken as it opens.
    if (language != Language::Hungarian)
        fixture->window
            ->findChild<QAction*>(QString::fromLatin1(std::array{
                "Magyar1", "English1", "German1", "Sloven1"}[static_cast<std::size_t>(language)]))
            ->trigger();
    return {fixture, fixture->window.get()};
}

// The diagnostics windows on a fake port, in the language they are opened with.
struct DiagnosticsRig {
    // The order of these members matters. The sequencer refers to the port and the readers refer
    // to the sequencer, so each must be constructed after, and destroyed before, what it uses.
    FakeLink port;
    link::CommandSequencer seq{port};
    gsm::StatusPoll poll{seq};
    gsm::EventLogReader log{seq};
    gsm::MeasurementRingReader ring{seq};
    gsm::MonitorCapture monitor{seq};
    RecordingPrompter prompter;
    TempSettings settings;
    // Last, so that it is destroyed first, while the readers, the prompter and the settings it may
    // refer to still exist.
    std::unique_ptr<QWidget> window;
};

template <typename Make> Shown diagnostics(Language language, Make make) {
    // The rig lives on the heap because the windows keep references to its members; moving the
    // returned Shown around does not move the rig.
    auto rig = std::make_shared<DiagnosticsRig>();
    rig->seq.setDeviceKind(71);
    rig->seq.setModuleSoftwareVersion(30);
    // Kind, software version and language are set before make() runs, so a window that asks the
    // sequencer while it is being built gets the final values.
    rig->seq.setLanguage(language);
    rig->window = make(*rig);
    rig->window->show();
    return {rig, rig->window.get()};
}

// A window that needs nothing but itself, shown in one language.
template <typename W> Shown alone(std::unique_ptr<W> window, Language language) {
    // These windows take no language when they are constructed, so it is set afterwards, before
    // they are shown.
    window->setLanguage(language);
    window->show();
    // Ownership moves from the unique_ptr to a shared_ptr, which can then be stored as the untyped
    // keeper in Shown.
    std::shared_ptr<W> kept(std::move(window));
    return {kept, kept.get()};
}

struct ShellRig {
    // Declared before the shell so that the stored settings outlive it.
    TempSettings settings;
    std::unique_ptr<ui::ApplicationShell> shell;
};

std::shared_ptr<ShellRig> shellIn(Language language) {
    auto rig = std::make_shared<ShellRig>();
    // Written before the shell is built, because the shell takes its first language from the
    // stored settings.
    rig->settings.write(setting::kLanguage, QString::number(static_cast<int>(language)));
    ui::ShellSetup setup;
    setup.options.edition = Edition{1};
    setup.options.startFolder = rig->settings.folder();
    // A fake link and an empty port list keep the shell away from the serial ports of the machine,
    // so the texts do not depend on its hardware.
    setup.makeLink = [] { return std::make_unique<FakeLink>(); };
    setup.systemPorts = [] { return QList<PortChoice>{}; };
    setup.portNaming = PortCatalog::Naming::ComNames;
    rig->shell = std::make_unique<ui::ApplicationShell>(std::move(setup));
    // The startup step is called by hand instead of waiting for a timer. It comes before the rig
    // is returned, so callers can ask for the windows straight away.
    rig->shell->controller().startupTick();
    return rig;
}

// The list is built once, on the first call. Each name becomes a data tag of the test and, for the
// pictured windows, part of the file name, so renaming a row also means changing the set of
// pictured names.
const QList<QPair<const char*, WindowFactory>>& windows() {
    static const QList<QPair<const char*, WindowFactory>> list = {
        {"configurator 71", [](Language l) { return configurator(71, l); }},
        {"configurator 80", [](Language l) { return configurator(80, l); }},
        {"configurator 90", [](Language l) { return configurator(90, l); }},
        {"configurator 100", [](Language l) { return configurator(100, l); }},
        {"module status",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig& r) {
                 return std::make_unique<gsm::ui::ModuleStatusWindow>(r.poll, l, 1, true);
             });
         }},
        {"event log",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig& r) {
                 return std::make_unique<gsm::ui::EventLogWindow>(r.log, l);
             });
         }},
        {"signal chart",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig& r) {
                 return std::make_unique<gsm::ui::ChartWindow>(r.ring, l);
             });
         }},
        {"changes before sending",
         [](Language l) {
             // This dialog gets its texts from the caller, so they are filled in here from the
             // same text table. The change list stays empty, which leaves just the fixed captions
             // to compare.
             config::ui::ChangeList list;
             list.title = uiText(TextId::ChangesTitle, l);
             list.intro = uiText(TextId::ChangesIntro, l);
             list.none = uiText(TextId::NoChanges, l);
             list.send = uiText(TextId::SendButton, l);
             list.cancel = uiText(TextId::CancelButton, l);
             auto dialog = std::make_shared<config::ui::ChangesDialog>(list);
             // show() and not exec(): a modal loop would wait for a user and block the test.
             dialog->show();
             return Shown{dialog, dialog.get()};
         }},
        {"backups",
         [](Language l) {
             config::ui::BackupChoice choice;
             choice.title = uiText(TextId::BackupsTitle, l);
             // The column headings are one translated text with "|" between them, so each language
             // has to supply the same number of parts or the paths would differ.
             choice.headers = uiText(TextId::BackupColumns, l).split(QLatin1Char('|'));
             // The folder is a fixed example. It is the same in every language, so any difference
             // in this text comes from the translation.
             choice.empty = uiText(TextId::NoBackups, l).arg(QStringLiteral("/tmp"));
             choice.open = uiText(TextId::OpenButton, l);
             choice.cancel = uiText(TextId::CancelButton, l);
             auto dialog = std::make_shared<config::ui::BackupsDialog>(choice);
             dialog->show();
             return Shown{dialog, dialog.get()};
         }},
        {"monitor",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig& r) {
                 gsm::ui::MonitorWindow::Context context;
                 context.moduleSoftwareVersion = [] { return 30; };
                 context.supportServer = [] { return QString(); };
                 // The reference to the rig inside this callback stays valid because Shown keeps
                 // the rig alive together with the window.
                 context.prompter = [&r]() -> config::ui::Prompter& { return r.prompter; };
                 return std::make_unique<gsm::ui::MonitorWindow>(r.monitor, l, context);
             });
         }},
        {"wiring diagram 71",
         [](Language l) {
             // The ticks are given by hand, so the diagram does not move on by itself between
             // building the window and reading its texts.
             return diagnostics(l, [l](DiagnosticsRig&) {
                 return std::make_unique<gsm::ui::WiringDiagramWindow>(
                     71, 1, l, std::make_unique<HandTicks>());
             });
         }},
        {"wiring diagram 100",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig&) {
                 return std::make_unique<gsm::ui::WiringDiagramWindow>(
                     100, 1, l, std::make_unique<HandTicks>());
             });
         }},
        {"screen size",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig& r) {
                 return std::make_unique<gsm::ui::ScreenSizeWindow>(
                     QStringLiteral("ScreenSize"), 1, l,
                     [&r]() -> config::ui::Prompter& { return r.prompter; });
             });
         }},
        {"contact",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig& r) {
                 return std::make_unique<gsm::ui::ContactWindow>(r.settings.folder(), l);
             });
         }},
        {"gprs communicator",
         [](Language l) {
             return alone(std::make_unique<devices::ui::GprsCommunicatorWindow>(), l);
         }},
        {"converter",
         [](Language l) {
             return alone(
                 std::make_unique<devices::ui::ConverterWindow>(std::make_unique<FakeLink>()), l);
         }},
        {"converter help",
         [](Language l) { return alone(std::make_unique<devices::ui::ConverterHelpWindow>(), l); }},
        {"converter help, telnet page",
         [](Language l) {
             Shown help = alone(std::make_unique<devices::ui::ConverterHelpWindow>(), l);
             // The telnet page is reached by a click after the language is set, which covers texts
             // that are filled in only when the page changes.
             help.root->findChild<QPushButton*>(QStringLiteral("telnetButton"))->click();
             return help;
         }},
        {"area tracker",
         [](Language l) {
             auto rig = shellIn(l);
             // The window belongs to the shell, so the rig is the keeper. The getter is called
             // again for the root and has to return the same window that was just shown.
             rig->shell->areaTrackerWindow()->show();
             return Shown{rig, rig->shell->areaTrackerWindow()};
         }},
        {"gprs tracker",
         [](Language l) {
             auto rig = shellIn(l);
             rig->shell->gprsTrackerWindow()->show();
             return Shown{rig, rig->shell->gprsTrackerWindow()};
         }},
        {"tracker wiring",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig&) {
                 return std::make_unique<devices::ui::TrackerWiringWindow>(l);
             });
         }},
        {"site register",
         [](Language l) {
             return diagnostics(l, [l](DiagnosticsRig& r) {
                 sites::ui::SiteRegisterWindow::Context context;
                 context.language = [l] { return l; };
                 context.prompter = [&r]() -> config::ui::Prompter& { return r.prompter; };
                 context.openSnapshot = [](qint64) { return false; };
                 // The register file lies in the rig's own settings folder, so each language gets
                 // a separate file and no client data can mix into the texts.
                 context.registerPath = r.settings.folder() + QStringLiteral("/register.sqlite");
                 return std::make_unique<sites::ui::SiteRegisterWindow>(context);
             });
         }},
        {"device selection",
         [](Language l) {
             auto rig = shellIn(l);
             return Shown{rig, rig->shell->selectionWindow()};
         }},
        {"port selection",
         [](Language l) {
             auto rig = shellIn(l);
             // Sends the signal that the selection window gives for its port button, so the port
             // window is opened by the shell's own handling.
             emit rig->shell->selectionWindow()->comPortClicked();
             return Shown{rig, rig->shell->portSelectionWindow()};
         }},
    };
    return list;
}

} // namespace

class WindowLanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionFollowsTheLanguage_data() {
        QTest::addColumn<int>("window");
        // The row carries the index into windows(), since a factory cannot be stored in a data
        // column without registering its type.
        for (int i = 0; i < windows().size(); ++i)
            QTest::newRow(windows().at(i).first) << i;
    }

    void everyCaptionFollowsTheLanguage() {
        QFETCH(int, window);
        const WindowFactory& make = windows().at(window).second;
        // Language number to path to text. The texts are copied out, so the windows can be
        // destroyed before the languages are compared.
        QMap<QString, QMap<QString, QString>> shown;
        for (const Language language : kLanguages) {
            // Lives for one round only, so the window of one language is gone before the next is
            // built.
            const Shown w = make(language);
            QVERIFY(w.root);
            // Pictures of the windows that changed most, in every language, for docs/screens.
            static const QSet<QString> pictured = {
                "module status",     "event log", "signal chart", "wiring diagram 71",
                "gprs communicator", "converter", "area tracker", "port selection"};
            const QString name = QString::fromLatin1(QTest::currentDataTag());
            if (pictured.contains(name)) {
                // The diagram makes its choice on a tick that does not come by itself here, so it
                // is fired by hand; otherwise the picture would show the state before that choice.
                if (qobject_cast<gsm::ui::WiringDiagramWindow*>(w.root)) {
                    // The choice the window makes a moment after it is shown.
                    auto* choice = w.root->findChild<HandTicks*>();
                    QVERIFY(choice && choice->isActive());
                    choice->tick();
                }
                static const char* const suffix[] = {"hu", "en", "de", "sl"};
                // Spaces become hyphens, so "module status" in Hungarian is saved as
                // lang-module-status-hu.png.
                saveScreen(w.root, QStringLiteral("lang-%1-%2.png")
                                       .arg(QString(name).replace(QLatin1Char(' '), '-'))
                                       .arg(suffix[static_cast<int>(language)]));
            }
            shown.insert(QString::number(static_cast<int>(language)), shownTexts(w.root));
            // An aid for finding out which path a failing text has. last() is the language just
            // inserted, because the keys "0" to "3" are added in ascending order.
            if (qEnvironmentVariableIsSet("DUMPTEXTS"))
                for (auto it = shown.last().begin(); it != shown.last().end(); ++it)
                    qDebug().noquote() << int(language) << it.key() << "=" << it.value();
        }
        const QMap<QString, QString> hungarian = shown.value(QStringLiteral("0"));
        const QMap<QString, QString> english = shown.value(QStringLiteral("1"));
        // With no texts at all the loops below would have nothing to check and would pass.
        QVERIFY(!hungarian.isEmpty());
        int changed = 0;
        for (const Language language : {Language::English, Language::German, Language::Slovenian}) {
            const QMap<QString, QString> texts = shown.value(QString::number(int(language)));
            // The same places must show a text in every language. QMap returns its keys sorted, so
            // the lists can be compared directly. This check also ensures that the lookups in the
            // Hungarian map below find an entry.
            QCOMPARE(texts.keys(), hungarian.keys());
            for (auto it = texts.begin(); it != texts.end(); ++it) {
                const QString where = QStringLiteral("%1 in language %2: ")
                                          .arg(it.key())
                                          .arg(static_cast<int>(language)) +
                                      it.value();
                QVERIFY2(!hasHungarianLetter(it.value()), qPrintable(where));
                // A text that differs from the Hungarian one counts as translated and needs no
                // further test.
                if (it.value() != hungarian.value(it.key())) {
                    ++changed;
                    continue;
                }
                // The same as in Hungarian: a name or a term the languages share (as English
                // has it too), never a Hungarian word left behind.
                // The language menu names each language in itself ("Slovenščina").
                static const QSet<QString> languageNames = {QStringLiteral("Magyar"),
                                                            QStringLiteral("Slovenščina")};
                // English is checked first by its letters, the others against English. A term like
                // "GSM" that is the same in all of them passes, while an unaccented Hungarian word
                // left in German fails as soon as English has its own word for it.
                if (language == Language::English && !languageNames.contains(it.value()))
                    QVERIFY2(!hasAccentedLetter(it.value()), qPrintable(where));
                else
                    QVERIFY2(it.value() == english.value(it.key()), qPrintable(where));
            }
        }
        // Counted over all three languages together: a window that ignores the language entirely
        // would leave this at zero.
        QVERIFY(changed > 0);
    }

    // Qt's own buttons and dialogs speak the language too.
    void qtDialogsFollowTheLanguage_data() {
        // The expected texts include the "&" that marks the shortcut letter, because text()
        // returns it as part of the caption.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Hungarian") << 0 << "&Igen"
                                   << "Mégse";
        QTest::newRow("English") << 1 << "&Yes"
                                 << "Cancel";
        QTest::newRow("German") << 2 << "&Ja"
                                << "Abbrechen";
        QTest::newRow("Slovenian") << 3 << "&Da"
                                   << "Prekliči";
    }

    void qtDialogsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, yes);
        QFETCH(QString, cancel);
        // Each language after another one, so a catalog left over from before would show.
        for (const int before : {0, 1, 2, 3}) {
            // One of the four rounds applies the same language twice, which must work as well as a
            // real change.
            config::ui::applyQtTranslations(languageFromIndex(before));
            config::ui::applyQtTranslations(languageFromIndex(language));
            // The box is never shown; its standard buttons get their captions when they are
            // created, so it has to be built after the language is applied.
            QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
            QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
            QFileDialog dialog;
            // The dialog must be drawn by Qt: a native one has no child widgets, and the label
            // looked up next would not exist.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            const QString fileName =
                dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
            // "File &name:" is Qt's built-in source text. English has to show exactly that, and
            // any other language has to differ from it, so the translations need not be spelled
            // out here.
            QVERIFY2(language == 1 ? fileName == QStringLiteral("File &name:")
                                   : fileName != QStringLiteral("File &name:"),
                     qPrintable(fileName));
        }
    }

    // The shell applies the stored language to Qt's texts at start and follows every choice.
    void shellSwitchesQtTexts() {
        // Starts from another language on purpose, so that German buttons can only come from the
        // shell's start.
        config::ui::applyQtTranslations(Language::English);
        auto rig = shellIn(Language::German);
        QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        rig->shell->language().choose(3);
        // A second box is needed, because the first one keeps the captions it was built with
        // unless it is told to change them.
        QMessageBox again(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(again.button(QMessageBox::Yes)->text(), QStringLiteral("&Da"));
    }

    // The configurator's language menu hands Qt's texts over as well.
    void languageMenuSwitchesQtTexts() {
        WindowFixture f;
        f.window->openForKind(71);
        // German comes first because it differs from the language expected at the end; going back
        // to Hungarian then shows that the switch works in both directions.
        f.window->chooseLanguage(Language::German);
        QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        f.window->chooseLanguage(Language::Hungarian);
        QMessageBox again(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(again.button(QMessageBox::No)->text(), QStringLiteral("&Nem"));
    }
};

QTEST_MAIN(WindowLanguagesTest)
#include "tst_window_languages.moc"
