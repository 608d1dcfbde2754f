/*
 * Shows four flag buttons in a row, passes the clicked one's index to the shared LanguageState and
 * closes itself; closeEvent then emits closed(), whether or not a flag was chosen.
 */
#include "ui/shell/LanguageWindow.h"

#include "base/LanguageState.h"
#include "ui/common/SvgPicture.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>

namespace quorda::ui {
namespace {

constexpr QSize kFlagSize(96, 64);
// The pictures and names share one order, and the position is also the number given to
// LanguageState::choose, so the third flag passes 2. Reordering one table alone would mislabel the
// choices.
const char* kFlagPictures[4] = {":/pictures/flag-hu.svg", ":/pictures/flag-gb.svg",
                                ":/pictures/flag-de.svg", ":/pictures/flag-si.svg"};
const char* kFlagNames[4] = {"Magyar", "English", "Deutsch", "Slovenščina"};

} // namespace

LanguageWindow::LanguageWindow(LanguageState& language, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_language(language) {
    setObjectName(QStringLiteral("LanguageWindow"));
    setWindowTitle(QStringLiteral("Language/nyelv"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    for (int i = 0; i < 4; ++i) {
        auto* flag = new QToolButton(this);
        flag->setObjectName(QStringLiteral("flag%1").arg(i + 1));
        flag->setToolTip(QString::fromUtf8(kFlagNames[i]));
        flag->setAutoRaise(true);
        flag->setIconSize(kFlagSize);
        flag->setIcon(QIcon(SvgPicture::render(QString::fromLatin1(kFlagPictures[i]), kFlagSize)));
        connect(flag, &QToolButton::clicked, this, [this, i] {
            m_language.choose(i);
            close();
        });
        row->addWidget(flag);
    }
    // Taken only after the row holds its buttons, because the size hint comes from them.
    setFixedSize(sizeHint());
}

// Centres the window in the primary screen's available area each time it is shown; without a
// screen it stays where it is.
void LanguageWindow::showEvent(QShowEvent* event) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

void LanguageWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace quorda::ui
