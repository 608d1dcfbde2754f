#include "ui/module/VoicePage.h"

#include "ui/module/ControlFactory.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace quorda::config::ui {

VoicePage::VoicePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet22"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < kRows; ++i) {
        grid->addWidget(makeLabel(QStringLiteral("Label%1").arg(92 + i), this), i, 0);
        QLineEdit* file = makeLine(QStringLiteral("VoiceFile%1").arg(i + 1), 260, {}, this);
        file->setReadOnly(true);
        file->setMinimumWidth(360);
        file->installEventFilter(this);
        m_files[i] = file;
        grid->addWidget(file, i, 1);
        QPushButton* upload = makeButton(QStringLiteral("Button%1").arg(8 + i), this);
        connect(upload, &QPushButton::clicked, this, [this, i] { emit uploadClicked(i); });
        grid->addWidget(upload, i, 2);
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar2"));
    m_progress->hide();
    grid->addWidget(m_progress, kRows, 0, 1, 3);
    grid->addWidget(makeLabel(QStringLiteral("Label97"), this), kRows + 1, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(kRows + 2, 1);
}

QString VoicePage::file(int row) const {
    return m_files[row]->text();
}

void VoicePage::setFile(int row, const QString& path) {
    m_files[row]->setText(path);
}

void VoicePage::showProgress(int value, int maximum, bool visible) {
    m_progress->setMaximum(qMax(maximum, 1));
    m_progress->setValue(qMin(value, m_progress->maximum()));
    m_progress->setVisible(visible);
}

bool VoicePage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < kRows; ++i) {
            if (watched == m_files[i])
                emit fileFieldClicked(i);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorda::config::ui
