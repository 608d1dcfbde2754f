/*
 * Lays out six labelled text fields in two columns with a save and an open button beside them, and
 * passes clicks on as signals without touching any data itself.
 */
#include "ui/module/ClientDataPanel.h"

#include "ui/module/ControlFactory.h"
#include "ui/module/ControlNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorda::config::ui {

ClientDataPanel::ClientDataPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ClientDataPanel"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    row->addLayout(grid, 1);
    // Two columns of three: name, address, phone | panel type, module type, date.
    for (int i = 0; i < kFields; ++i) {
        // Fields fill downwards, and each field column takes two grid columns, one for the label
        // and one for the line. For i = 4 the row is 1 and the column 2, so Label62 goes there and
        // Edit6 into column 3.
        const int gridRow = i % 3;
        const int column = (i / 3) * 2;
        grid->addWidget(makeLabel(QStringLiteral("Label%1").arg(58 + i), this), gridRow, column);
        grid->addWidget(makeLine(control::clientField(i), kFieldLength, {}, this), gridRow,
                        column + 1);
    }
    // Columns 1 and 3 hold the text lines, so they take the spare width while the labels keep
    // theirs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    QPushButton* save = makeButton(QStringLiteral("BitBtn7"), this);
    QPushButton* open = makeButton(QStringLiteral("BitBtn8"), this);
    save->setMinimumWidth(100);
    open->setMinimumWidth(100);
    buttons->addWidget(save);
    buttons->addWidget(open);
    buttons->addStretch();
    connect(save, &QPushButton::clicked, this, &ClientDataPanel::saveRequested);
    connect(open, &QPushButton::clicked, this, &ClientDataPanel::openRequested);
}

} // namespace quorda::config::ui
