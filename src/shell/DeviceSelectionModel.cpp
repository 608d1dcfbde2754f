/*
 * Keeps the display state of the device selection window and signals changes, so that a view only
 * has to read the state back. The main path is activate: it applies the edition's layout, resets
 * blinking colours, takes over the language's captions and lets the edition overrule some of them.
 * The constructor sets starting values only, so an edition's own captions and pictures appear with
 * the first activate. Three tick sources drive the panel blinking, the flag blinking after a click
 * and the search gauge. The last two stop themselves when done, while the panel blinking runs
 * until highlight or windowClosed stops it.
 */
#include "shell/DeviceSelectionModel.h"

#include "base/LanguageState.h"

#include <QDir>

namespace quorda {
namespace {

constexpr int kDefaultLogoLeft = 8;
constexpr int kEdition50LogoLeft = 24;

struct LanguageRow {
    const char* copy;
    int indicator;
    const char* windowCaption;
    const char* exitCaption;
    const char* portOkCaption;
    const char* portCancelCaption;
    const char* search; // the start of an edition's own window caption
};

// applyLanguage finds a row by comparing copy as text, so copy must be unique per row. The
// captions go beyond Latin-1 (the č in Končaj), which is why they are read with fromUtf8.
constexpr LanguageRow kLanguageRows[] = {
    {"0", 0, "Keresés... VLNK", "Kilépés", "Rendben", "Mégse", "Keresés..."},
    {"1", 1, "Search... VLNK", "Exit", "OK", "Cancel", "Search..."},
    {"2", 2, "Suche... VLNK", "Beenden", "OK", "Abbrechen", "Suche..."},
    {"3", 3, "Iskanje... VLNK", "Končaj", "V redu", "Prekliči", "Iskanje..."},
};

QString picture(const char* name) {
    return QStringLiteral(":/pictures/") + QLatin1String(name);
}

} // namespace

// The captions start in Hungarian and hold until applyLanguage finds a matching row; the cancel
// caption and the search text get their start values in the class declaration.
DeviceSelectionModel::DeviceSelectionModel(Edition edition, LanguageState& language,
                                           QString startFolder, const ShellTicks& ticks,
                                           QObject* parent)
    : QObject(parent), m_edition(edition), m_language(language),
      m_startFolder(std::move(startFolder)), m_windowCaption(QStringLiteral("Keresés... V-LNK")),
      m_exitCaption(QStringLiteral("Kilépés")), m_portOkCaption(QStringLiteral("Rendben")),
      m_windowIcon(picture("icon-quorda.svg")), m_logoLeft(kDefaultLogoLeft),
      m_blinkTimer(adoptShellTick(ticks, ShellTick::Blink, this)),
      m_flagTimer(adoptShellTick(ticks, ShellTick::Flag, this)),
      m_gaugeTimer(adoptShellTick(ticks, ShellTick::Gauge, this)) {
    const char* captions[kPanels] = {"QUORDA - 1",    "QUORDA - 4",     "V-LNK",
                                     "QUORDA - GPRS", "GPRS/CID Konv.", "QUORDA -GPS",
                                     "QUORDA - CID"};
    // Panels count from 1 and the array from 0, hence n - 1. The pictures are those of a default
    // Edition; applyEditionLayout swaps in the edition's own later.
    for (int n = 1; n <= kPanels; ++n) {
        panel(n).caption = QString::fromUtf8(captions[n - 1]);
        panel(n).picture = devicePicture(n, Edition{});
    }
    // Nothing in this class sets visible back to true, so a panel hidden here or by
    // applyEditionLayout stays hidden for the life of the model.
    panel(4).visible = false;
    panel(5).visible = false;

    m_blinkTimer->setInterval(kBlinkMs);
    m_flagTimer->setInterval(kFlagMs);
    m_gaugeTimer->setInterval(kGaugeMs);
    connect(m_blinkTimer, &link::TickSource::ticked, this, &DeviceSelectionModel::blinkTick);
    connect(m_flagTimer, &link::TickSource::ticked, this, &DeviceSelectionModel::flagTick);
    connect(m_gaugeTimer, &link::TickSource::ticked, this, &DeviceSelectionModel::gaugeTick);
    // The gauge waits for no trigger: 100 steps of 50 ms fill it nominally 5 seconds after
    // construction.
    m_gaugeTimer->start();
}

// The edition's exceptions are tested first, and a pair without one falls through to the switch.
// Edition 40 with panel 3 gives device-torb.svg, with panel 1 device-quorda1.svg. A panel outside
// 1..7 gives a null string.
QString DeviceSelectionModel::devicePicture(int panel, Edition edition) {
    if (edition.code == 10 && panel == 1)
        return picture("device-kambrix-q1.svg");
    if (edition.code == 10 && panel == 3)
        return picture("device-kambrix-q4.svg");
    if (edition.code == 20 && panel == 1)
        return picture("device-gravlyn.svg");
    if (edition.code == 40 && panel == 3)
        return picture("device-torb.svg");
    switch (panel) {
    case 1:
        return picture("device-quorda1.svg");
    case 2:
        return picture("device-quorda4.svg");
    case 3:
        return picture("device-vlnk.svg");
    case 4:
        return picture("device-gprs.svg");
    case 5:
        return picture("device-converter.svg");
    case 6:
        return picture("device-gps.svg");
    case 7:
        return picture("device-cid.svg");
    default:
        return {};
    }
}

QString DeviceSelectionModel::languageCopy() const {
    return m_language.selectionCopy();
}

QString DeviceSelectionModel::logoFile() const {
    return QDir(m_startFolder).filePath(QStringLiteral("logo.jpg"));
}

// Hidden ends in the default branch like Builtin, so a name comes back even when no logo is to be
// shown; only logo() tells the two apart.
QString DeviceSelectionModel::logoPicture() const {
    switch (m_logo) {
    case Logo::EditionPicture:
        return picture("logo-dunix.svg");
    case Logo::StartFolderFile:
        return picture("logo-sorvane.svg"); // used when logo.jpg cannot be read
    default:
        // The logo names the model word; edition 40 sells the module as T-ORB.
        return picture(m_edition.code == 40 ? "logo-quorda-torb.svg" : "logo-quorda.svg");
    }
}

// The order matters: applyEditionCaptions must follow applyLanguage, because it overwrites the
// window caption set there and, for edition 30, builds on the search text loaded there.
void DeviceSelectionModel::activate() {
    applyEditionLayout();
    for (int n : {1, 3, 6, 7})
        panel(n).colour = PanelColour::Base;
    applyLanguage();
    applyEditionCaptions();
    emit changed();
    emit activated();
}

// Runs on each activation, so it only assigns fixed values and can be repeated without adding up.
// It also overwrites captions set in between: in edition 10, panels 1 and 3 lose a TALVO/4800 text
// at the next activate.
void DeviceSelectionModel::applyEditionLayout() {
    switch (m_edition.code) {
    case 1:
        // Only the V-LNK panel remains.
        for (int n : {1, 6, 7})
            panel(n).visible = false;
        break;
    case 10:
        panel(1).caption = QStringLiteral("Kambrix Q1");
        panel(3).caption = QStringLiteral("Kambrix Q4");
        panel(1).picture = devicePicture(1, m_edition);
        panel(3).picture = devicePicture(3, m_edition);
        for (int n : {4, 5, 6, 7})
            panel(n).visible = false;
        m_extraPicturesVisible = true;
        m_logo = Logo::Hidden;
        break;
    case 20:
        panel(1).caption = QStringLiteral("Gravlyn");
        panel(1).picture = devicePicture(1, m_edition);
        m_logo = Logo::Hidden;
        for (int n = 2; n <= kPanels; ++n)
            panel(n).visible = false;
        m_flagsVisible = false;
        m_windowIcon = picture("icon-gravlyn.svg");
        break;
    case 30:
        panel(1).caption = QStringLiteral("Dunix");
        panel(7).caption = QStringLiteral("Dunix-CID");
        m_logo = Logo::EditionPicture;
        for (int n : {2, 3, 4, 5, 6})
            panel(n).visible = false;
        m_sideStripVisible = false;
        break;
    case 40:
        panel(3).caption = QStringLiteral("Quorda T-ORB");
        panel(3).picture = devicePicture(3, m_edition);
        m_sideStripVisible = true;
        break;
    case 50:
        m_demoButtonVisible = true;
        panel(1).caption = QStringLiteral("Tindral");
        panel(3).caption = QStringLiteral("Mavlet");
        panel(6).caption.clear();
        panel(7).caption = QStringLiteral("Quellin");
        for (int n : {1, 6, 7})
            panel(n).visible = false;
        m_logoLeft = kEdition50LogoLeft;
        m_logo = Logo::StartFolderFile;
        break;
    default:
        break;
    }
}

// A copy value that matches no row leaves the indicator at -1 and the captions as they were
// before.
void DeviceSelectionModel::applyLanguage() {
    const QString copy = m_language.refreshSelectionCopy();
    m_litIndicator = -1;
    for (const LanguageRow& row : kLanguageRows) {
        if (copy == QLatin1String(row.copy)) {
            m_litIndicator = row.indicator;
            m_windowCaption = QString::fromUtf8(row.windowCaption);
            m_exitCaption = QString::fromUtf8(row.exitCaption);
            m_portOkCaption = QString::fromUtf8(row.portOkCaption);
            m_portCancelCaption = QString::fromUtf8(row.portCancelCaption);
            m_search = QString::fromUtf8(row.search);
        }
    }
}

// Edition 30 with copy "2" shows "Suche... Dunix", so its caption follows the language. Editions
// 20 and 50 replace the caption with a fixed English one in each language.
void DeviceSelectionModel::applyEditionCaptions() {
    switch (m_edition.code) {
    case 20:
        m_windowCaption = QStringLiteral("Search... Gravlyn GSM");
        m_indicatorSet = IndicatorSet::None;
        break;
    case 30:
        m_windowCaption = m_search + QStringLiteral(" Dunix");
        break;
    case 50:
        m_indicatorSet = IndicatorSet::Green;
        m_windowCaption = QStringLiteral("Search... Vek GSM");
        break;
    default:
        break;
    }
}

void DeviceSelectionModel::chooseFlag(int flag) {
    if (flag < 1 || flag > kFlags)
        return;
    // Flags count from 1 and languages from 0, so flag 3 chooses language 2. This has to precede
    // activate, which reads the language again.
    m_language.choose(flag - 1);
    activate();
    m_flagBlinkCount = kFlagBlinkToggles;
    m_flagBlinkFlag = flag;
    m_flagTimer->start();
}

// One toggle per tick: the six toggles hide and show the flag three times, and the seventh tick
// ends the blinking.
void DeviceSelectionModel::flagTick() {
    if (m_flagBlinkCount == 0) {
        // Restores every flag, not just the blinking one, because a second click during a blink
        // can leave the first flag hidden.
        m_flagShown.fill(true);
        m_flagTimer->stop();
    } else {
        --m_flagBlinkCount;
        // The count is above zero only after chooseFlag has checked the flag number, which keeps
        // this index within 0..3.
        auto& shown = m_flagShown[static_cast<std::size_t>(m_flagBlinkFlag - 1)];
        shown = !shown;
    }
    emit changed();
}

// Takes any panel number unchecked, since blinkTick ignores those it has no case for.
void DeviceSelectionModel::highlight(int blinkPanel, bool blinkRunning) {
    m_blinkPanel = blinkPanel;
    if (blinkRunning)
        m_blinkTimer->start();
    else
        m_blinkTimer->stop();
    emit changed();
}

void DeviceSelectionModel::blinkTick() {
    switch (m_blinkPanel) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: {
        auto& colour = panel(m_blinkPanel).colour;
        // Any colour other than Base becomes Base, so a panel still at Initial takes the grey on
        // its first tick and turns red on the second.
        colour = colour == PanelColour::Base ? PanelColour::Red : PanelColour::Base;
        emit changed();
        break;
    }
    default:
        break;
    }
}

// The step from 99 to 100 is announced and stops the timer in the same call, so the gauge cannot
// pass 100.
void DeviceSelectionModel::gaugeTick() {
    if (m_gauge < kGaugeFull) {
        ++m_gauge;
        emit changed();
    }
    if (m_gauge >= kGaugeFull)
        m_gaugeTimer->stop(); // full: nothing left to do for this timer
}

void DeviceSelectionModel::showTalvoCaptions() {
    for (int n : {1, 3, 4})
        panel(n).caption = QStringLiteral("TALVO/4800");
    emit changed();
}

// Status panels count from 0, unlike device panels and flags. A number outside 0..4 is dropped
// without a signal.
void DeviceSelectionModel::setStatus(int statusPanel, const QString& text) {
    if (statusPanel < 0 || statusPanel >= kStatusPanels)
        return;
    m_status[static_cast<std::size_t>(statusPanel)] = text;
    emit changed();
}

// Repeating the current text sends no signal. Qt compares null and empty strings as equal, so
// clearing an empty notice is silent too.
void DeviceSelectionModel::setNotice(const QString& text) {
    if (text == m_notice)
        return;
    m_notice = text;
    emit changed();
}

// The flag and gauge timers end after a bounded number of ticks; the blink timer has no end of its
// own.
void DeviceSelectionModel::windowClosed() {
    m_blinkTimer->stop();
}

} // namespace quorda
