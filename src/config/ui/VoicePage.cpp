#include "config/ui/VoicePage.h"

#include "config/ui/ControlFactory.h"

#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace quorda::config::ui {

namespace {

// Opens the file dialog when its field is clicked, as the page's file fields do.
class FilePicker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        const QString file = QFileDialog::getOpenFileName(field, QString(), field->text(),
                                                          QStringLiteral("WAV (*.wav);;All (*.*)"));
        if (!file.isEmpty())
            field->setText(file);
        return false;
    }
};

} // namespace

VoicePage::VoicePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet22"));
    auto* grid = new QGridLayout(this);
    auto* picker = new FilePicker(this);
    for (int i = 0; i < kRows; ++i) {
        grid->addWidget(makeLabel(QStringLiteral("Label%1").arg(92 + i), this), i, 0);
        QLineEdit* file = makeLine(QStringLiteral("VoiceFile%1").arg(i + 1), 260, {}, this);
        file->setReadOnly(true);
        file->setMinimumWidth(360);
        file->installEventFilter(picker);
        grid->addWidget(file, i, 1);
        QPushButton* upload = makeButton(QStringLiteral("Button%1").arg(8 + i), this);
        upload->setEnabled(false);
        grid->addWidget(upload, i, 2);
    }
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("ProgressBar2"));
    progress->hide();
    grid->addWidget(progress, kRows, 0, 1, 3);
    grid->addWidget(makeLabel(QStringLiteral("Label97"), this), kRows + 1, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(kRows + 2, 1);
}

} // namespace quorda::config::ui
