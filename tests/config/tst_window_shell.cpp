// The configurator window as the shell opens it: page sets per kind, edition branding,
// version gates, the restart and quit questions, the silent-module notice.
#include "base/UiText.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace quorda;
using namespace quorda::config::ui;

namespace {

// Hidden tabs keep their index in a QTabWidget, so visibility is asked tab by tab. The names come
// out in tab order, which makes a comparison check the order as well as the choice of pages.
QStringList shownPages(ModuleConfiguratorWindow& window) {
    QStringList names;
    QTabWidget* tabs = window.pages();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i))
            names << tabs->widget(i)->objectName();
    }
    return names;
}

// sheets({1, 14}) gives "TabSheet1", "TabSheet14". The numbers must be listed in tab order to
// match shownPages.
QStringList sheets(std::initializer_list<int> numbers) {
    QStringList names;
    for (int n : numbers)
        names << QStringLiteral("TabSheet%1").arg(n);
    return names;
}

// A menu, menu item or control is shown (menus and items are actions).
bool shown(WindowFixture& f, const QString& name) {
    // A name that finds nothing passes through the casts below as null and ends in false, so an
    // object that does not exist counts as not shown.
    QObject* object = f.window->findChild<QObject*>(name);
    // This has to come before the QWidget cast: a QMenu is a widget too, but one that stays hidden
    // until it pops up. Its entry in the menu bar is the menu action, which carries the visibility
    // meant here.
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->menuAction()->isVisible();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->isVisible();
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return false;
    QTabWidget* tabs = f.window->pages();
    // A page that is not the current one is a hidden widget even though its tab can be seen, so
    // for pages the tab's own flag decides.
    if (const int index = tabs->indexOf(widget); index >= 0)
        return tabs->isTabVisible(index);
    // Controls on pages that are not the current one count as shown unless hidden themselves.
    for (QWidget* w = widget; w && w != f.window.get(); w = w->parentWidget()) {
        // The walk up the parents ends at the page, before its hidden state is looked at. A
        // control therefore counts as shown even when the tab of its page is hidden; tests that
        // care about the page ask for the page by name.
        if (tabs->indexOf(w) >= 0)
            return true;
        // isHidden() rather than !isVisible(): the latter is also true for a control whose parent
        // is not on screen, which would make the answer depend on the current page.
        if (w->isHidden())
            return false;
    }
    return true;
}

// Panel 1 holds the device name, panel 2 the module's software version and panel 3 the running or
// last activity.
QLabel* panel(WindowFixture& f, int index) {
    return f.find<QLabel>(QStringLiteral("StatusPanel%1").arg(index));
}

} // namespace

class WindowShellTest : public QObject {
    Q_OBJECT

private slots:
    void pageSetPerKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("device");
        QTest::newRow("70") << 70 << sheets({1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16})
                            << QStringLiteral("Quorda-4");
        QTest::newRow("71") << 71 << sheets({1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 22})
                            << QStringLiteral("V-LNK");
        // Kind 80 has no temperature sensor: its page is not shown even before the version
        // gate would hide it.
        QTest::newRow("80") << 80 << sheets({1, 2, 3, 10, 11, 13, 14, 15})
                            << QStringLiteral("Quorda-1_PC");
        // The GPS kind has pages 17 to 19 in place of the temperature page.
        QTest::newRow("90") << 90 << sheets({1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 17, 18, 19})
                            << QStringLiteral("Quorda-GPS");
        QTest::newRow("100") << 100 << sheets({1, 14, 20, 21}) << QStringLiteral("Quorda-CID");
    }
    void pageSetPerKind() {
        QFETCH(int, kind);
        QFETCH(QStringList, pages);
        QFETCH(QString, device);
        // The link is not run here, so these are the pages before any version is known. Kind 70
        // therefore lists TabSheet16, which an old module's version takes away later (see
        // versionGates).
        WindowFixture f;
        f.window->openForKind(kind);
        QCOMPARE(shownPages(*f.window), pages);
        QCOMPARE(panel(f, 1)->text(), device);
        QCOMPARE(shown(f, QStringLiteral("MaskEdit5")), kind != 80);
        QCOMPARE(shown(f, QStringLiteral("Label9")), kind != 80);
        QCOMPARE(shown(f, QStringLiteral("OutputPanel2")), kind != 80);
        QCOMPARE(shown(f, QStringLiteral("PstnPanel")), kind == 100);
        QCOMPARE(shown(f, QStringLiteral("OutputExpansionNote")), kind == 71);
        // Kind 100 disables this field instead of hiding it, so the enabled state is checked and
        // not shown().
        QCOMPARE(f.find<QWidget>(QStringLiteral("SpinEdit4"))->isEnabled(), kind != 100);
    }

    // A window opened for one kind and then for another shows only the second kind's pages.
    void reopeningForAnotherKind() {
        // Kind 100 goes first because it hides the most pages, shows the PSTN panel and disables
        // SpinEdit4. All of that has to be undone by the second opening, so setting up a kind must
        // also restore what another kind took away.
        WindowFixture f;
        f.window->openForKind(100);
        f.window->openForKind(70);
        QCOMPARE(shownPages(*f.window), sheets({1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16}));
        QVERIFY(!shown(f, QStringLiteral("PstnPanel")));
        QVERIFY(f.find<QWidget>(QStringLiteral("SpinEdit4"))->isEnabled());
    }

    // The hidden and visible lists mix menus, menu items, pages and single controls; shown() sorts
    // out which is which. A name missing from both lists is not checked for that edition.
    void editionBranding_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("brand"); // empty: brand label hidden
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("1") << 1 << QStringLiteral("MirtRead programer_ V2.3")
                           << QStringLiteral("VLNK")
                           << QStringList{QStringLiteral("Contact1"), QStringLiteral("SajtProfil1")}
                           << QStringList{"Help1",           "Lersok1",    "Verzi1",
                                          "ClientDataPanel", "TabSheet16", "OutputPanel2"};
        QTest::newRow("10") << 10 << QStringLiteral("Kambrix PRG") << QStringLiteral("Kambrix")
                            << QStringList{"Help1", "Lersok1", "Contact1", "SajtProfil1"}
                            << QStringList{"Verzi1"};
        // The empty brand means that the label itself must be hidden, not merely blank. TabSheet10
        // and TabSheet16 are pages that kind 70 otherwise shows, so their absence comes from the
        // edition.
        QTest::newRow("20") << 20 << QStringLiteral("Gravlyn GSM") << QString()
                            << QStringList{"Help1",           "Lersok1",     "Verzi1",
                                           "Monitor1",        "SajtProfil1", "Adathvsellenrzs1",
                                           "ClientDataPanel", "TabSheet10",  "TabSheet15",
                                           "TabSheet16",      "best11",      "best13",
                                           "best44",          "best91",      "Label11",
                                           "Label42",         "ComboBox12",  "Label57"}
                            << QStringList{"Voicehvstest1", "CheckBox1"};
        QTest::newRow("30") << 30 << QStringLiteral("Dunix PRG") << QStringLiteral("Brisk-Haven")
                            << QStringList{"Help1", "Lersok1", "SajtProfil1"}
                            << QStringList{"Verzi1"};
        QTest::newRow("40") << 40 << QStringLiteral("MirtRead programer_ V2.3")
                            << QStringLiteral("Quorda") << QStringList{"SajtProfil1", "Lersok1"}
                            << QStringList{"Help1", "Verzi1"};
        QTest::newRow("50") << 50 << QStringLiteral("Sorvane software") << QString()
                            << QStringList{"Voicehvstest1", "Adathvsellenrzs1", "Help1",
                                           "SajtProfil1",   "Lersok1",          "TabSheet16",
                                           "OutputPanel2"}
                            << QStringList{"Contact1", "ClockLabel"};
    }
    void editionBranding() {
        QFETCH(int, edition);
        QFETCH(QString, title);
        QFETCH(QString, brand);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, visible);
        WindowFixture f(edition);
        // Kind 70 by itself shows the temperature page and OutputPanel2, so where a row expects
        // them hidden, the edition must have done it.
        f.window->openForKind(70);
        QCOMPARE(f.window->windowTitle(), title);
        QCOMPARE(shown(f, QStringLiteral("BrandLabel")), !brand.isEmpty());
        // With no brand the label's text does not matter, as the check above already requires it
        // to be hidden.
        if (!brand.isEmpty())
            QCOMPARE(f.find<QLabel>(QStringLiteral("BrandLabel"))->text(), brand);
        for (const QString& name : hidden)
            QVERIFY2(!shown(f, name), qPrintable(name));
        for (const QString& name : visible)
            QVERIFY2(shown(f, name), qPrintable(name));
        // The stored company default follows the edition.
        QCOMPARE(SettingsStore::ReadSetting(Edition{edition}.settingsKey(), setting::kCompany),
                 Edition{edition}.companyDefault());
    }

    // Edition 20 names its inputs as areas, once; later activations keep the user's edits.
    void edition20AreasOnFirstActivationOnly() {
        WindowFixture f(20);
        f.window->openForKind(70);
        auto* text = f.find<QLineEdit>(QStringLiteral("riasztas"));
        QCOMPARE(text->text(), QStringLiteral("Area #1"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("riasztas9"))->text(),
                 QStringLiteral("Area #3 or Tamper"));
        // The opening also has to leave CheckBox4 ticked and ComboBox2 at 3. The second value is
        // read from the model, which shows that the preset reached the stored settings and not
        // just the controls.
        QVERIFY(f.find<QCheckBox>(QStringLiteral("CheckBox4"))->isChecked());
        QCOMPARE(f.window->model().number(QStringLiteral("ComboBox2")), 3);
        text->setText(QStringLiteral("Garage"));
        // A second activation of the same window. If the area names were set again here, "Garage"
        // would turn back into "Area #1" in the field or in the model, so both are checked.
        f.window->activate();
        QCOMPARE(text->text(), QStringLiteral("Garage"));
        QCOMPARE(f.window->model().text(QStringLiteral("riasztas")), QStringLiteral("Garage"));
    }

    // A leading asterisk in the stored company name sets the flag and is left out of the label:
    // "*Acme Alarm" gives true and "Acme Alarm". An asterisk alone still sets the flag and leaves
    // an empty label.
    void companyFlagAndBrand_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("label");
        QTest::newRow("own company")
            << QStringLiteral("*Acme Alarm") << true << QStringLiteral("Acme Alarm");
        QTest::newRow("plain name") << QStringLiteral("Acme") << false << QStringLiteral("Acme");
        QTest::newRow("asterisk only") << QStringLiteral("*") << true << QString();
    }
    void companyFlagAndBrand() {
        QFETCH(QString, company);
        QFETCH(bool, flag);
        QFETCH(QString, label);
        WindowFixture f;
        // Written before openForKind(), because the activation it runs is what turns the stored
        // name into flag and label.
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kCompany, company);
        f.window->openForKind(71);
        QCOMPARE(f.window->companyFlag(), flag);
        // The transfer keeps its own copy of the flag, and it has to agree with the window's.
        QCOMPARE(f.window->session().transfer().companyFlag(), flag);
        QCOMPARE(f.find<QLabel>(QStringLiteral("BrandLabel"))->text(), label);
    }

    // The stored mode must equal the access code exactly. One trailing space is enough to be
    // refused, so the value is not trimmed before the comparison.
    void serviceMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("service");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("access code") << serviceAccessCode() << true;
        QTest::newRow("code with a space") << serviceAccessCode() + QLatin1Char(' ') << false;
    }
    void serviceMode() {
        QFETCH(QString, mode);
        QFETCH(bool, service);
        WindowFixture f;
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMode, mode);
        f.window->openForKind(71);
        QCOMPARE(f.window->serviceMode(), service);
        for (const char* name : {"MemoryLoad", "SirenUpload", "FastImageWrite"})
            QCOMPARE(shown(f, QString::fromLatin1(name)), service);
        // An empty mode is replaced in the store by "0" during opening, while any other text, even
        // one that was refused, is left as it was.
        QCOMPARE(SettingsStore::ReadSetting(Edition{1}.settingsKey(), setting::kMode),
                 mode.isEmpty() ? QStringLiteral("0") : mode);
    }

    // A language from the menu runs the whole activation: the mode stored meanwhile counts
    // and the service buttons appear, named in the new language.
    void languageMenuRunsTheActivation() {
        WindowFixture f;
        f.window->openForKind(71);
        QVERIFY(!f.window->serviceMode());
        // Storing the code changes nothing in the open window by itself; the mode is looked at
        // again when an activation runs.
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMode, serviceAccessCode());
        f.find<QAction>(QStringLiteral("German1"))->trigger();
        QVERIFY(f.window->serviceMode());
        QVERIFY(shown(f, QStringLiteral("MemoryLoad")));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("MemoryLoad"))->text(),
                 QStringLiteral("Speicher laden"));
        // A button that was there from the start is renamed too, so the new language is not
        // limited to the buttons that have just appeared.
        QCOMPARE(f.find<QPushButton>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("Senden"));
    }

    // The installation date a new configuration starts with is written the language's way.
    void installDateInTheLanguagesFormat_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Hungarian") << "0";
        QTest::newRow("English") << "1";
        QTest::newRow("German") << "2";
        QTest::newRow("Slovenian") << "3";
    }
    void installDateInTheLanguagesFormat() {
        QFETCH(QString, language);
        WindowFixture f(1, 70, 28, language);
        // The short format usually has no seconds, so the parsed time can lie before the moment of
        // writing. An opening at 10:15:42 is written as 10:15 and read back 42 seconds early; the
        // 60 seconds allow for that.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
        f.window->openForKind(71);
        const QString text = f.find<QLineEdit>(QStringLiteral("Edit7"))->text();
        // The text is parsed with the locale and format of the row's language, so a date written
        // in the format of another language normally fails to parse or falls outside the time
        // window below.
        const QLocale locale = uiLocale(languageFromSetting(language));
        QDateTime written = locale.toDateTime(text, locale.dateTimeFormat(QLocale::ShortFormat));
        QVERIFY2(written.isValid(), qPrintable(text));
        // Two-digit years read as 19xx.
        if (written.date().year() < 2000)
            written = written.addYears(100);
        QVERIFY2(written >= before && written <= QDateTime::currentDateTime().addSecs(60),
                 qPrintable(text));
    }

    void screenScaleOnFirstActivation() {
        WindowFixture f;
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMonitor,
                                    QStringLiteral("3"));
        // Taken before the opening, which is when the scale is applied.
        const QSize designed = f.window->size();
        f.window->openForKind(70);
        // Multiplied before dividing, since 4 / 3 alone is 1 in whole numbers: a width of 900
        // becomes 1200.
        QCOMPARE(f.window->size(), QSize(designed.width() * 4 / 3, designed.height() * 4 / 3));
        // If the scale were applied at this activation too, the window would grow to 16/9 of its
        // designed size.
        f.window->activate();
        QCOMPARE(f.window->size(), QSize(designed.width() * 4 / 3, designed.height() * 4 / 3));
    }

    // Text and controls follow the scale, not only the frame.
    void screenScaleReachesTheControls_data() {
        // The factor is kept as numerator and denominator so that two thirds and its like are not
        // rounded in the table.
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::newRow("0: half") << "0" << 1 << 2;
        QTest::newRow("1: two thirds") << "1" << 2 << 3;
        QTest::newRow("2: unchanged") << "2" << 1 << 1;
        QTest::newRow("3: four thirds") << "3" << 4 << 3;
        QTest::newRow("4: five thirds") << "4" << 5 << 3;
    }
    void screenScaleReachesTheControls() {
        QFETCH(QString, scale);
        QFETCH(int, num);
        QFETCH(int, den);
        WindowFixture f;
        SettingsStore::WriteSetting(Edition{1}.settingsKey(), setting::kMonitor, scale);
        auto* send = f.find<QPushButton>(QStringLiteral("BitBtn1"));
        auto* brand = f.find<QLabel>(QStringLiteral("BrandLabel"));
        auto* spin = f.find<QSpinBox>(QStringLiteral("SpinEdit4"));
        // All measures are taken before openForKind(), while the controls still have their
        // designed sizes. Read later, they would already be scaled and the factor would be checked
        // against itself.
        const qreal windowPoints = f.window->font().pointSizeF();
        const qreal sendPoints = send->font().pointSizeF();
        // A font with its own size does not follow a change of the window's font, so the label has
        // to be scaled separately. That is why it is measured beside the button.
        const qreal brandPoints = brand->font().pointSizeF(); // a size of its own
        const QSize sendMinimum = send->minimumSize();
        const int spinMaximum = spin->maximumWidth();
        // pointSizeF() is -1 for a font set in pixels, which would make the comparisons
        // meaningless. The second condition confirms that the brand label really has a size of its
        // own.
        QVERIFY(windowPoints > 0 && brandPoints > windowPoints);

        f.window->openForKind(70);
        f.window->show();
        // Layouts give controls their final geometry when the window is shown, so the width() and
        // height() checks below need an exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The conversion comes before the division; in whole numbers 1 / 2 would be 0 and 5 / 3
        // would be 1.
        const qreal factor = qreal(num) / den;
        QVERIFY(qAbs(f.window->font().pointSizeF() - windowPoints * factor) < 0.01);
        QVERIFY(qAbs(send->font().pointSizeF() - sendPoints * factor) < 0.01);
        QVERIFY(qAbs(brand->font().pointSizeF() - brandPoints * factor) < 0.01);
        // One pixel of tolerance covers the rounding to whole pixels: a minimum of 100 at two
        // thirds is 66.67, and both 66 and 67 pass.
        QVERIFY(qAbs(send->minimumWidth() - sendMinimum.width() * factor) <= 1);
        QVERIFY(qAbs(send->minimumHeight() - sendMinimum.height() * factor) <= 1);
        // A maximum has to grow with the text as well, or the field would stay capped at its
        // designed width.
        QVERIFY(qAbs(spin->maximumWidth() - spinMaximum * factor) <= 1);
        // The button gets the room its scaled text needs.
        QVERIFY(send->width() >= send->minimumWidth());
        QVERIFY(send->height() >= send->minimumHeight());
        // The size hint is worked out from the scaled font and the caption, so this fails if the
        // layout leaves the button too narrow for its text.
        QVERIFY(send->width() >= send->sizeHint().width());
        // A later activation does not scale again.
        f.window->activate();
        // At five thirds, a second scaling would give 25/9 of the designed size, far outside the
        // tolerance.
        QVERIFY(qAbs(f.window->font().pointSizeF() - windowPoints * factor) < 0.01);
        QVERIFY(qAbs(send->minimumWidth() - sendMinimum.width() * factor) <= 1);
    }

    // Versions are whole numbers with the minor digit last, so 23 is 2.3. For kind 70 the rows
    // show the steps: nothing at 1.7, options 3 to 5 and the temperature page at 2.0, option 6 as
    // well at 2.3. The other rows show that the kind limits this further: kinds 71 and 80 never
    // get option 3 or the page, and kind 100 gets no option even at 2.8.
    void versionGates_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("shownOptions");
        QTest::addColumn<bool>("temperature");
        QTest::newRow("70 v2.0") << 70 << 20
                                 << QStringList{"CheckEgyeb3", "CheckEgyeb4", "CheckEgyeb5"}
                                 << true;
        QTest::newRow("71 v2.0") << 71 << 20 << QStringList{"CheckEgyeb4", "CheckEgyeb5"} << false;
        QTest::newRow("70 v1.7") << 70 << 17 << QStringList{} << false;
        QTest::newRow("70 v2.3") << 70 << 23
                                 << QStringList{"CheckEgyeb3", "CheckEgyeb4", "CheckEgyeb5",
                                                "CheckEgyeb6"}
                                 << true;
        QTest::newRow("80 v2.8") << 80 << 28
                                 << QStringList{"CheckEgyeb4", "CheckEgyeb5", "CheckEgyeb6"}
                                 << false;
        QTest::newRow("100 v2.8") << 100 << 28 << QStringList{} << false;
    }
    void versionGates() {
        QFETCH(int, kind);
        QFETCH(int, version);
        QFETCH(QStringList, shownOptions);
        QFETCH(bool, temperature);
        WindowFixture f(1, kind, version);
        f.window->openForKind(kind);
        // Before the reply the version is unknown and the option must stay hidden, also in rows
        // where it appears afterwards. This check has to come before the link is run.
        QVERIFY(!shown(f, QStringLiteral("CheckEgyeb4")));
        QVERIFY(f.runUntilIdle());
        // Version 17 gives 17 / 10 = 1 and 17 % 10 = 7, hence "Sw: 1.7".
        QCOMPARE(panel(f, 2)->text(),
                 QStringLiteral("Sw: %1.%2").arg(version / 10).arg(version % 10));
        for (int option = 3; option <= 6; ++option) {
            const QString name = QStringLiteral("CheckEgyeb%1").arg(option);
            // Compared in both directions, so an option that is shown without being listed fails
            // just like a listed one that is missing.
            QVERIFY2(shown(f, name) == shownOptions.contains(name), qPrintable(name));
        }
        // In the row for kind 70 at 1.7 the page is there at opening and has to disappear once the
        // version is read.
        QCOMPARE(shownPages(*f.window).contains(QStringLiteral("TabSheet16")), temperature);
        // This field depends on the kind and not on the version, so it must come through the gates
        // unchanged.
        QCOMPARE(shown(f, QStringLiteral("Edit8")), kind != 100);
    }

    void restartQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void restartQuestion() {
        QFETCH(bool, yes);
        WindowFixture f;
        f.window->openForKind(70);
        // The version query of the opening is finished first, which leaves the restart as the one
        // command under test.
        QVERIFY(f.runUntilIdle());
        // The prompter replies from this field as soon as it is asked, so the answer must be in
        // place before the click.
        f.prompter.answer = yes;
        f.find<QPushButton>(QStringLiteral("BitBtn4"))->click();
        QCOMPARE(f.prompter.questions,
                 QStringList{QStringLiteral("Biztosan újra akarja indítani az eszközt?")});
        // Run after "no" as well: a restart sent in spite of the answer would then reach the
        // module and be counted.
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.module.restarts(), yes ? 1 : 0);
    }

    void quitQuestionOnlyWhileBusy_data() {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("closes");
        QTest::newRow("idle") << false << false << true;
        QTest::newRow("busy, no") << true << false << false;
        QTest::newRow("busy, yes") << true << true << true;
    }
    void quitQuestionOnlyWhileBusy() {
        QFETCH(bool, busy);
        QFETCH(bool, yes);
        QFETCH(bool, closes);
        WindowFixture f;
        QVERIFY(!f.ticks->isActive());
        f.window->openForKind(70);
        // Opening starts the window's ticks, at the period the sequencer asks for.
        QVERIFY(f.ticks->isActive());
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.ticks->interval(), f.window->session().sequencer().tickIntervalMs());
        if (busy)
            f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        QSignalSpy closed(f.window.get(), &ModuleConfiguratorWindow::closed);
        f.prompter.answer = yes;
        f.find<QPushButton>(QStringLiteral("BitBtn3"))->click();
        QCOMPARE(f.prompter.questions.size(), busy ? 1 : 0);
        if (busy)
            QCOMPARE(f.prompter.questions.front(),
                     QStringLiteral("Művelet van folyamatban, biztosan ki akar lépni???"));
        QCOMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(f.window->isVisible(), !closes);
        // Only a window that closes stops its ticks.
        QCOMPARE(f.ticks->isActive(), !closes);
    }

    // A module that stops answering: the status bar names the port while the command repeats,
    // and the notice goes at the next accepted reply.
    void silentModuleNotice_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("Hungarian")
            << QStringLiteral("0") << uiText(TextId::NoReply, Language::Hungarian);
        QTest::newRow("English") << QStringLiteral("1")
                                 << uiText(TextId::NoReply, Language::English);
    }
    void silentModuleNotice() {
        QFETCH(QString, language);
        QFETCH(QString, notice);
        WindowFixture f(1, 70, 28, language);
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        f.find<QPushButton>(QStringLiteral("BitBtn2"))->click();
        // Kept for the end of the test, where this text has to replace the notice again.
        const QString running = panel(f, 3)->text();
        // The module goes quiet: its replies are held back while the sequencer repeats.
        int ticks = 0;
        // Ticking the sequencer directly passes time without delivering anything, so the replies
        // pile up in the link. The limit of 200 keeps the loop from running forever if silence is
        // never reported; the check after it then fails.
        while (!f.window->session().sequencer().isSilent() && ticks < 200) {
            f.window->session().sequencer().tick();
            ++ticks;
        }
        QVERIFY(f.window->session().sequencer().isSilent());
        // The notice text has a place for the port name, filled here with the fixture's port.
        QCOMPARE(panel(f, 3)->text(), notice.arg(QStringLiteral("ttyTEST")));
        // There must be something held back, or the delivery below would have nothing to hand over
        // and could not end the silence.
        QVERIFY(f.link->pendingChunks() > 0);
        // A single delivery is enough: the notice goes while the read is still far from finished,
        // and the read's own text returns.
        f.link->deliver(1);
        QCOMPARE(panel(f, 3)->text(), running);
    }

    void versionAndClockMenus() {
        WindowFixture f(1, 70, 27);
        f.window->openForKind(70);
        QVERIFY(f.runUntilIdle());
        QVERIFY(f.prompter.messages.isEmpty()); // the activation's query shows no message
        f.find<QAction>(QStringLiteral("GSMsoftververzi1"))->trigger();
        QVERIFY(f.runUntilIdle());
        // The link can be idle before the message has been shown, so one more tick is run before
        // looking.
        f.tick();
        // The whole list is compared, so the query made at opening must not have added a message
        // later either.
        QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("Modul szoftver verzió: 2.7")});
        f.find<QAction>(QStringLiteral("GSMraszinkronozsa1"))->trigger();
        QVERIFY(f.runUntilIdle());
        QCOMPARE(panel(f, 3)->text(), QStringLiteral("Óra szinkronozása a PC órájával sikeres"));
        // The log is not cleared in this test, so the count covers the opening too: neither that
        // nor the version query may set the clock.
        QCOMPARE(f.module.clockFrames().size(), 1);
    }

    // "PSTN send" writes the two PSTN gains only, then the clock, then reports the send.
    void pstnSendWritesTwoBytes() {
        // Kind 100 is the one whose window shows the PSTN panel.
        WindowFixture f(1, 100);
        f.window->openForKind(100);
        QVERIFY(f.runUntilIdle());
        // The two values differ so that gains written to each other's position would be noticed:
        // 33 belongs at position 94 and 7 at 95.
        f.find<QSpinBox>(QStringLiteral("SpinEdit11"))->setValue(33);
        f.find<QSpinBox>(QStringLiteral("SpinEdit12"))->setValue(7);
        // Drops the traffic of the opening, leaving in the log what the button causes.
        f.module.clearLog();
        f.find<QPushButton>(QStringLiteral("Button5"))->click();
        QVERIFY(f.runUntilIdle());
        QCOMPARE(f.module.writtenAddresses(), (QVector<int>{94, 95}));
        // The two bytes must go out as single writes; a block write would also touch the positions
        // around them.
        QVERIFY(f.module.writtenBlocks().isEmpty());
        QCOMPARE(int(f.module.memory()[94]), 33);
        QCOMPARE(int(f.module.memory()[95]), 7);
        QCOMPARE(panel(f, 3)->text(), QStringLiteral("Adatküldés sikeres!"));
    }

    // The way out of a transfer: Stop (or Esc) ends it, the activity says so, the image is
    // as before and "Elküldés"/"Olvasás" work again. A transfer replaced by another command
    // gives the buttons back too.
    void stopGivesTheTransferButtonsBack_data() {
        // The rows run through all four languages, so the caption of the Stop button is checked in
        // each of them along with the two transfers and the two ways to stop.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("caption");
        QTest::newRow("send, Stop") << "0"
                                    << "BitBtn1"
                                    << "button"
                                    << "Leállítás";
        QTest::newRow("send, Esc") << "1"
                                   << "BitBtn1"
                                   << "escape"
                                   << "Stop";
        QTest::newRow("read, Stop") << "2"
                                    << "BitBtn2"
                                    << "button"
                                    << "Stopp";
        QTest::newRow("read, Esc") << "3"
                                   << "BitBtn2"
                                   << "escape"
                                   << "Ustavi";
        QTest::newRow("send replaced by restart") << "0"
                                                  << "BitBtn1"
                                                  << "restart"
                                                  << "Leállítás";
    }
    void stopGivesTheTransferButtonsBack() {
        QFETCH(QString, language);
        QFETCH(QString, transfer);
        QFETCH(QString, how);
        QFETCH(QString, caption);
        WindowFixture f(1, 70, 28, language);
        f.window->openForKind(70);
        // With the version query still running the sequencer would be busy, and the checks of the
        // resting state below would not describe an idle window.
        QVERIFY(f.runUntilIdle());
        auto* send = f.find<QPushButton>(QStringLiteral("BitBtn1"));
        auto* read = f.find<QPushButton>(QStringLiteral("BitBtn2"));
        auto* stop = f.find<QPushButton>(QStringLiteral("StopButton"));
        QCOMPARE(stop->text(), caption);
        QVERIFY(!stop->isEnabled());
        link::CommandSequencer& seq = f.window->session().sequencer();

        f.find<QPushButton>(transfer)->click();
        // As the operation starts: a send has just encoded the pages into it.
        const link::ConfigImage before = seq.image();
        // The tick gets the transfer going and the limited delivery lets it come part of the way.
        // The number has to stay below what a whole transfer needs, or there would be nothing left
        // to stop.
        seq.tick();
        f.link->deliver(40); // part of the transfer, then the module goes quiet
        QVERIFY(seq.isBusy());
        QVERIFY(!send->isEnabled());
        QVERIFY(!read->isEnabled());
        QVERIFY(stop->isEnabled());
        // isVisibleTo() asks whether the bar would be seen if the window were, so the answer does
        // not depend on the window being on screen.
        QVERIFY(f.find<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisibleTo(f.window.get()));
        // Shows that the partial read has already changed the image. Without this, finding the old
        // image after the stop would prove nothing.
        if (transfer == QLatin1String("BitBtn2"))
            QVERIFY(seq.image() != before); // half read

        if (how == QLatin1String("button")) {
            stop->click();
        } else if (how == QLatin1String("escape")) {
            // Qt delivers shortcuts to the active window, so the key is not sent until the window
            // has become active.
            QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
            QTest::keyClick(f.window.get(), Qt::Key_Escape);
        } else {
            // The restart asks its question first. Once confirmed it takes the place of the
            // running send, and runUntilIdle() then lets the restart itself finish.
            f.prompter.answer = true;
            f.find<QPushButton>(QStringLiteral("BitBtn4"))->click();
            QVERIFY(f.runUntilIdle());
        }
        // State 0 is the sequencer at rest, the condition for the buttons checked next.
        QCOMPARE(seq.state(), 0);
        QVERIFY(send->isEnabled());
        QVERIFY(read->isEnabled());
        QVERIFY(!stop->isEnabled());
        QVERIFY(!f.find<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisibleTo(f.window.get()));
        // After a restart the activity panel shows that command's own outcome, so the stop message
        // is expected just for Stop and Esc. There the image must equal the copy taken at the
        // start: a stopped read gives back the bytes it had replaced, and a stopped send leaves
        // the encoded pages alone.
        if (how != QLatin1String("restart")) {
            QCOMPARE(panel(f, 3)->text(),
                     uiText(TextId::OperationStopped, languageFromSetting(language)));
            QVERIFY(seq.image() == before);
        }
        // The port is let go as after any finished command.
        for (int i = 0; i < 10 && f.link->isOpen(); ++i)
            f.tick();
        // Closing may take a few ticks. The loop above ends early once the port is closed and
        // gives up after ten, in which case this check fails.
        QVERIFY(!f.link->isOpen());

        // And the buttons do their work again.
        read->click();
        // The port was closed just before, so this read also shows that a new command opens it
        // again after a stop.
        QVERIFY(f.runUntilIdle());
        QCOMPARE(panel(f, 3)->text(), uiText(TextId::ReadDone, languageFromSetting(language)));
        QVERIFY(send->isEnabled());
    }

    // The area names shift the numbering: the sheets of inputs 1 and 2 become areas 1 and 2, the
    // tamper sheet becomes area 3, and the sheet of input 3 keeps its input name. Tabs are found
    // through their page, so the test does not depend on tab positions.
    void edition20EnglishAreaTabs() {
        WindowFixture f(20, 70, 28, QStringLiteral("1"));
        f.window->openForKind(70);
        QTabWidget* tabs = f.window->pages();
        QCOMPARE(tabs->tabText(tabs->indexOf(f.find<QWidget>(QStringLiteral("TabSheet2")))),
                 QStringLiteral("Area 1"));
        QCOMPARE(tabs->tabText(tabs->indexOf(f.find<QWidget>(QStringLiteral("TabSheet3")))),
                 QStringLiteral("Area 2"));
        QCOMPARE(tabs->tabText(tabs->indexOf(f.find<QWidget>(QStringLiteral("TabSheet11")))),
                 QStringLiteral("Area 3"));
        QCOMPARE(tabs->tabText(tabs->indexOf(f.find<QWidget>(QStringLiteral("TabSheet4")))),
                 QStringLiteral("In3"));
    }

    void helpAndVersionMenus() {
        // English is chosen so that the message below can be compared as fixed text.
        WindowFixture f(30, 70, 28, QStringLiteral("1"));
        f.window->openForKind(70);
        f.find<QAction>(QStringLiteral("Verzi1"))->trigger();
        // "Segítség" only opens its menu: no message promises help that does not exist.
        f.find<QAction>(QStringLiteral("Help1"))->trigger();
        // Compared after both menu items were triggered, so the single entry shows that the
        // version item gave one message and the help item none.
        QCOMPARE(f.prompter.messages,
                 (QStringList{QStringLiteral("Brisk-haven Program version 2.2")}));
        // Triggering the item in code does not show what its menu holds, so the entries are
        // checked directly.
        QVERIFY(!f.find<QAction>(QStringLiteral("Help1"))->menu()->actions().isEmpty());
    }
};

// Widgets need a QApplication, which this macro creates before it runs the test slots. The moc
// output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(WindowShellTest)
#include "tst_window_shell.moc"
