#include "ui/configurator/ButtonRow.h"

#include "ui/module/ControlFactory.h"
#include "ui/module/ControlNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorda::config::ui {

ButtonRow addButtonRow(QWidget* row) {
    ButtonRow r;
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    r.send = makeButton(control::kSendButton, row);
    r.read = makeButton(control::kReadButton, row);
    r.quit = makeButton(control::kQuitButton, row);
    r.restart = makeButton(control::kRestartButton, row);
    r.stop = makeButton(control::kStopButton, row);
    r.stop->setEnabled(false);
    for (QPushButton* button : {r.send, r.read, r.quit, r.restart, r.stop}) {
        button->setMinimumSize(110, 34);
        buttons->addWidget(button);
    }
    buttons->addSpacing(12);
    auto serviceButton = [row, buttons](QLatin1String name, bool enabled) {
        QPushButton* button = makeButton(name, row);
        button->hide();
        button->setEnabled(enabled);
        buttons->addWidget(button);
        return button;
    };
    r.memoryLoad = serviceButton(control::kMemoryLoad, true);
    r.sirenUpload = serviceButton(control::kSirenUpload, false);
    r.fastImageWrite = serviceButton(control::kFastImageWrite, false);
    buttons->addStretch();
    r.clock = makeLabel(control::kClockLabel, row);
    r.clock->hide();
    buttons->addWidget(r.clock);
    r.brand = makeLabel(control::kBrandLabel, row);
    QFont brandFont = r.brand->font();
    brandFont.setPointSizeF(brandFont.pointSizeF() * 2.2);
    brandFont.setBold(true);
    brandFont.setItalic(true);
    r.brand->setFont(brandFont);
    r.brand->setStyleSheet(QStringLiteral("color:#1d3f7a;"));
    buttons->addWidget(r.brand);
    return r;
}

} // namespace quorda::config::ui
