// The selection window of the shell, offscreen: the pictures and logos of the editions, where
// the panels stand and that their captions can be read.
#include "shell/DeviceSelectionModel.h"
#include "support/Screens.h"
#include "support/ShellWindows.h"
#include "support/TempSettings.h"
#include "ui/common/IndicatorLed.h"
#include "ui/shell/ApplicationShell.h"
#include "ui/shell/DeviceSelectionWindow.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace quorda;
using namespace quorda::ui;
using namespace shell_windows;

namespace {

// Relative luminance and contrast ratio of two colours, as accessibility guidelines count them.
double luminance(const QColor& colour) {
    // Undoes the sRGB encoding of one channel in 0..1, linear near black and a power curve above.
    // A grey of 193 gives 193 / 255 = 0.757, which becomes about 0.53.
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter and the result is
// at least 1. Black on white gives 1.05 / 0.05 = 21, and the 0.05 keeps the divisor above zero.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The places of the device panels and extra pictures that are shown, left to right (panel 2
// lies under panel 3 and counts once).
QList<QWidget*> shownPlaces(QWidget* window) {
    QList<QWidget*> places;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Compared only with places already accepted, so a hidden panel never takes the place of a
        // visible one beneath or above it. Geometry is relative to the parent, so the comparison
        // holds among widgets with the same parent.
        const bool taken = std::any_of(places.cbegin(), places.cend(), [w](QWidget* other) {
            return other->geometry() == w->geometry();
        });
        if ((name.startsWith(QLatin1String("devicePanel")) ||
             name.startsWith(QLatin1String("extraPicture"))) &&
            w->isVisible() && !taken)
            places << w;
    }
    // The order of findChildren says nothing about position. The callers take first(), last() and
    // neighbours as left to right, so the sort is needed.
    std::sort(places.begin(), places.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return places;
}

// Panel 3 shown red, as while a detected module blinks.
void blinkRed(ApplicationShell& shell) {
    // The demo makes panel 3 the blinking one. Without it the ticks below would have no reason to
    // turn this panel red.
    shell.controller().chooseDemo(3);
    // The blink alternates between red and the base colour, so two ticks reach red from either
    // phase, and none is spent if it is red already. The loop gives up silently, so a caller that
    // depends on the colour has to check it.
    for (int i = 0;
         i < 2 && shell.selectionModel().panelColour(3) != DeviceSelectionModel::PanelColour::Red;
         ++i)
        shell.selectionModel().blinkTick();
}

} // namespace

// Each test function and each data row gets fresh settings from init(). The shells are locals of
// the test functions, so they are gone before cleanup() drops the settings they were built on.
class ShellSelectionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempSettings> m_settings;

private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    // Runs the shell twice on the same settings, first without logo.jpg in the settings folder and
    // then with it. The first shell ends with its block before the file is written, so the second
    // has to find the file by itself.
    void edition50LogoComesFromTheStartFolder() {
        QImage picture(120, 40, QImage::Format_RGB32);
        picture.fill(QColor(20, 90, 160));
        const QString file = m_settings->folder() + QStringLiteral("/logo.jpg");
        {
            auto shell = makeShell(*m_settings, 50);
            // With no language stored, the first tick only leads to the language choice. The
            // selection window comes with the second tick, after choose(0). The second shell below
            // needs a single tick because the choice is already stored.
            shell->controller().startupTick();
            shell->context().language->choose(0);
            shell->controller().startupTick();
            QCOMPARE(shell->selectionWindow()->logoSource(),
                     QStringLiteral(":/pictures/logo-sorvane.svg"));
            QVERIFY(!child<QLabel>(shell->selectionWindow(), QStringLiteral("logo"))
                         ->pixmap()
                         .isNull());
            QVERIFY(child<QPushButton>(shell->selectionWindow(), QStringLiteral("demoButton"))
                        ->isVisible());
        }
        // Checked here so that a missing JPEG writer fails on this line and not as a wrong logo
        // path further down.
        QVERIFY(picture.save(file, "JPEG"));
        auto shell = makeShell(*m_settings, 50);
        shell->controller().startupTick();
        QCOMPARE(shell->selectionWindow()->logoSource(), file);
        // The Demo button is the V-LNK panel's demo.
        child<QPushButton>(shell->selectionWindow(), QStringLiteral("demoButton"))->click();
        // Kind 71 on panel 3 is what chooseDemo(3) leads to as well, so the button and the panel's
        // own demo must stay in step.
        QCOMPARE(shell->controller().detectedKind(), 71);
        QCOMPARE(shell->selectionModel().blinkPanel(), 3);
        // The visible green LED also proves that the window is up. Without that, the check that
        // flagLed1 is not visible would pass on any closed window.
        QVERIFY(child<IndicatorLed>(shell->selectionWindow(), QStringLiteral("flagLedGreen1"))
                    ->isVisible());
        QVERIFY(!child<IndicatorLed>(shell->selectionWindow(), QStringLiteral("flagLed1"))
                     ->isVisible());
    }

    // The panels an edition shows stand side by side and in the middle of the window (or fill
    // the room beside the language column when there are four).
    void selectionPanelsAreCentred_data() {
        // The second column counts distinct places, not widgets: panels that share one geometry
        // count once, and extra pictures count like panels. Edition 10 thus reaches 4 with two
        // panels and two pictures.
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("places");
        QTest::newRow("1: V-LNK only") << 1 << 1;
        QTest::newRow("10: two panels, two pictures") << 10 << 4;
        QTest::newRow("20: one panel") << 20 << 1;
        QTest::newRow("30: panels 1 and 7") << 30 << 2;
        QTest::newRow("40: four panels") << 40 << 4;
        QTest::newRow("50: one panel") << 50 << 1;
    }
    void selectionPanelsAreCentred() {
        QFETCH(int, edition);
        QFETCH(int, places);
        // A stored language lets a single start-up tick open the selection window. Without it the
        // language window would come first and the visibility check below would fail.
        m_settings->write(setting::kLanguage, QStringLiteral("0"), Edition{edition});
        auto shell = makeShell(*m_settings, edition);
        shell->controller().startupTick();
        DeviceSelectionWindow* window = shell->selectionWindow();
        QVERIFY(window->isVisible());
        const QList<QWidget*> shown = shownPlaces(window);
        QCOMPARE(shown.size(), places);
        // QRect::right() is the last column inside the rectangle, x + width - 1. A panel at x 10
        // with width 200 ends at 209, so the next one at 220 leaves columns 210 to 219 free: a
        // difference of 11 for a 10 px gap.
        for (int i = 1; i < shown.size(); ++i)
            QCOMPARE(shown[i]->x() - shown[i - 1]->geometry().right(), 11); // a 10 px gap
        const int left = shown.first()->x();
        // Counts the free columns to the right of the last panel, again with an inclusive right().
        // In a window 400 wide, a panel at x 100 with width 200 ends at 299, which leaves 400 - 1
        // - 299 = 100, equal to the left side.
        const int right = window->width() - 1 - shown.last()->geometry().right();
        // One pixel of difference is allowed because an odd remainder cannot be halved: 201 free
        // pixels split into 100 and 101.
        if (places < 4) {
            QVERIFY2(qAbs(left - right) <= 1,
                     qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
        } else {
            QCOMPARE(left, 10);
        }
        // Nothing reaches outside the window; the language column stays right of the panels.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Only direct children are measured, since the geometry of a deeper widget is relative
            // to its own parent and cannot be compared with the window's rectangle.
            if (w->isVisible() && w->parentWidget() == window)
                QVERIFY2(window->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
        auto* flag = child<QWidget>(window, QStringLiteral("flag1"));
        QVERIFY(flag->x() > shown.last()->geometry().right());
        QVERIFY(window->width() <= 860);
        if (places == 1)
            QVERIFY(window->width() < 860); // no row of empty places
    }

    void detectedCaptionIsReadable_data() {
        QTest::addColumn<bool>("detected");
        QTest::newRow("base colour") << false;
        QTest::newRow("detected, red") << true;
    }
    void detectedCaptionIsReadable() {
        QFETCH(bool, detected);
        m_settings->write(setting::kLanguage, QStringLiteral("0"));
        auto shell = makeShell(*m_settings);
        shell->controller().startupTick();
        if (detected)
            blinkRed(*shell);
        // Checks both directions: the row without detection must not be red, and the other must
        // be. Otherwise both rows could measure the same background unnoticed.
        QCOMPARE(shell->selectionModel().panelColour(3) == DeviceSelectionModel::PanelColour::Red,
                 detected);
        // The caption's geometry is used below as a position in the frame's picture, so the
        // caption has to remain a direct child of the frame.
        auto* frame = child<QWidget>(shell->selectionWindow(), QStringLiteral("devicePanel3"));
        auto* caption = child<QLabel>(frame, QStringLiteral("deviceCaption3"));
        QCOMPARE(caption->text(), QStringLiteral("V-LNK"));
        // The grabbed picture is in device pixels while widget geometry is in logical ones, so
        // positions are multiplied by the ratio. At a ratio of 2 the point (13, 20) is read at
        // (26, 40).
        const QImage drawn = frame->grab().toImage();
        const qreal dpr = drawn.devicePixelRatio();
        // Beside the centred text, inside the caption: what the text stands on.
        const QPoint beside = caption->geometry().topLeft() + QPoint(3, caption->height() / 2);
        const QColor background = drawn.pixelColor(beside * dpr);
        const QColor text = caption->palette().color(QPalette::WindowText);
        // A ratio of 4.5 is the usual accessibility minimum for normal-sized text. The background
        // is measured from the drawing but the text colour comes from the palette, which is why
        // the drawn pixels are searched as well at the end.
        QVERIFY2(contrast(text, background) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(text.name(), background.name())
                                .arg(contrast(text, background))));
        // Dark grey (50, 50, 50) on pure red reaches only about (0.2126 + 0.05) / (0.0319 + 0.05)
        // = 3.2. The caption on a red panel has to do better than that.
        if (detected)
            QVERIFY(contrast(text, background) > contrast(QColor(50, 50, 50), Qt::red));
        // The drawn text is in that colour somewhere in the caption.
        bool found = false;
        const QRect area(caption->geometry().topLeft() * dpr, caption->size() * dpr);
        // Smoothed glyph edges blend into the background and may fall short, so one pixel with
        // enough contrast is sufficient. A caption that is not painted leaves nothing but
        // background, with a ratio near 1, and fails.
        for (int y = area.top(); y <= area.bottom() && !found; ++y)
            for (int x = area.left(); x <= area.right() && !found; ++x)
                found = contrast(drawn.pixelColor(x, y), background) >= 4.5;
        QVERIFY(found);
    }

    // Each edition's picture shows its own brand.
    void edition40PictureShowsItsBrand() {
        m_settings->write(setting::kLanguage, QStringLiteral("0"), Edition{40});
        auto shell = makeShell(*m_settings, 40);
        shell->controller().startupTick();
        QCOMPARE(shell->selectionModel().panelCaption(3), QStringLiteral("Quorda T-ORB"));
        const QString picture = shell->selectionModel().panelPicture(3);
        QFile file(picture);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(picture));
        const QByteArray svg = file.readAll();
        // The angle brackets demand the brand as the whole text of an element, so an id or a
        // longer word does not count. The other brand is searched without brackets and may not
        // occur anywhere, not even in an attribute.
        QVERIFY(svg.contains(">T-ORB<"));
        QVERIFY(!svg.contains("V-LNK"));
        // The context must give the same picture for kind 71 as the selection panel shows, so a
        // change of the edition's picture has to reach both.
        QCOMPARE(shell->context().devicePicture(71), picture);
        QFile logo(shell->selectionWindow()->logoSource());
        QVERIFY2(logo.open(QIODevice::ReadOnly), qPrintable(logo.fileName()));
        const QByteArray logoSvg = logo.readAll();
        QVERIFY(logoSvg.contains(">T-ORB<"));
        QVERIFY(!logoSvg.contains("V-LNK"));
        // Edition 1 keeps the V-LNK picture.
        QVERIFY(DeviceSelectionModel::devicePicture(3, Edition{1}) != picture);
    }

    // With QUORDA_SCREENS_DIR set, the selection window of editions 1 and 40 is saved there
    // (as shown, with a detected module, and in German and Slovenian).
    // Every button of the row shows its whole caption in every language, and none covers
    // another, with and without the demo button.
    void buttonCaptionsFit_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("language");
        // Three editions times four languages make 12 rows. The language numbers are the stored
        // values: 0 Hungarian, 1 English, 2 German, 3 Slovenian.
        for (int edition : {1, 10, 40})
            for (int language = 0; language < 4; ++language)
                QTest::addRow("edition %d, language %d", edition, language) << edition << language;
    }
    void buttonCaptionsFit() {
        QFETCH(int, edition);
        QFETCH(int, language);
        m_settings->write(setting::kLanguage, QString::number(language), Edition{edition});
        auto shell = makeShell(*m_settings, edition);
        shell->controller().startupTick();
        DeviceSelectionWindow* window = shell->selectionWindow();
        QVERIFY(window->isVisible());
        QList<QPushButton*> row;
        // Hidden buttons are left out, since their geometry covers nothing on screen. With four
        // names and at least three required, no more than one may be hidden.
        for (const char* name : {"comPortButton", "demoButton", "registerButton", "exitButton"}) {
            auto* button = child<QPushButton>(window, QString::fromLatin1(name));
            if (button->isVisible())
                row.append(button);
        }
        QVERIFY(row.size() >= 3);
        for (QPushButton* button : row) {
            QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
            // Measured with the button's own font. The comparison is strict and keeps 4 px back
            // for the edges, so a button 80 px wide takes a caption of at most 75 px.
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(needed < button->width() - 4,
                     qPrintable(QStringLiteral("%1 \"%2\": %3 px in %4")
                                    .arg(button->objectName(), button->text())
                                    .arg(needed)
                                    .arg(button->width())));
            QVERIFY(window->rect().contains(button->geometry()));
        }
        // Starting at i + 1 tests each pair once and never a button against itself: four buttons
        // give six pairs. Buttons that merely touch do not intersect.
        for (int i = 0; i < row.size(); ++i)
            for (int j = i + 1; j < row.size(); ++j)
                QVERIFY2(
                    !row[i]->geometry().intersects(row[j]->geometry()),
                    qPrintable(row[i]->objectName() + QLatin1Char('/') + row[j]->objectName()));
    }

    void selectionWindowPictures_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("detected");
        QTest::addColumn<QString>("file");
        QTest::newRow("1") << 1 << 0 << false << "selection-window.png";
        QTest::newRow("1 detected") << 1 << 0 << true << "selection-window-detected.png";
        QTest::newRow("40") << 40 << 1 << false << "selection-window-edition40.png";
        QTest::newRow("1 German") << 1 << 2 << true << "selection-window-de.png";
        QTest::newRow("1 Slovenian") << 1 << 3 << true << "selection-window-sl.png";
    }
    void selectionWindowPictures() {
        QFETCH(int, edition);
        QFETCH(int, language);
        QFETCH(bool, detected);
        QFETCH(QString, file);
        // Skips before a shell is built, so an ordinary run without the folder costs nothing and
        // writes no pictures.
        if (screensFolder().isEmpty())
            QSKIP("QUORDA_SCREENS_DIR not set");
        m_settings->write(setting::kLanguage, QString::number(language), Edition{edition});
        // Hand ticks: nothing blinks or fills while the picture is taken.
        TickSet<ShellTick> ticks;
        auto shell = makeShell(*m_settings, ticks.maker(), edition);
        ticks[ShellTick::Startup].tick();
        DeviceSelectionWindow* window = shell->selectionWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        shell->selectionModel().setStatus(0, QStringLiteral("/dev/pts/0"));
        if (detected) {
            shell->selectionModel().setStatus(1, QStringLiteral("Gsm: 71"));
            blinkRed(*shell);
        }
        // Since the gauge moves only by these ticks, each row is saved at the same point of its
        // progress.
        for (int i = 0; i < 60; ++i)
            ticks[ShellTick::Gauge].tick();
        // Lets the event loop deliver outstanding repaints before the window is saved.
        QTest::qWait(200);
        QVERIFY(saveScreen(window, file));
    }

    void configuratorBorrowsThePanelPicture() {
        auto shell = makeShell(*m_settings, 10);
        // No start-up tick has run here, so the lookup has to work from kind and edition alone,
        // before the selection window is shown. A kind without a picture, such as 60, gives an
        // empty string and not a default picture.
        QCOMPARE(shell->context().devicePicture(71),
                 DeviceSelectionModel::devicePicture(3, Edition{10}));
        QCOMPARE(shell->context().devicePicture(80),
                 QStringLiteral(":/pictures/device-kambrix-q1.svg"));
        QCOMPARE(shell->context().devicePicture(60), QString());
    }
};

QTEST_MAIN(ShellSelectionTest)
#include "tst_shell_selection.moc"
