#include "ui/gsm/ContactWindow.h"

#include "base/Cp1250.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quorda::gsm::ui {

ContactWindow::ContactWindow(QString startFolder, Language language, QWidget* parent)
    : QDialog(parent), m_startFolder(std::move(startFolder)) {
    quorda::ui::SvgPicture::ensureResources();
    setObjectName(QStringLiteral("ContactWindow"));
    auto* column = new QVBoxLayout(this);
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("Image1"));
    strip->setAlignment(Qt::AlignCenter);
    const QSize stripSize(420, 90);
    // The edition's picture, as the selection window shows it: logo.jpg of the start folder,
    // else the built-in one.
    QImageReader reader(QDir(m_startFolder).filePath(QStringLiteral("logo.jpg")), "jpeg");
    const QImage logo = reader.read();
    strip->setPixmap(logo.isNull() ? quorda::ui::SvgPicture::render(
                                         QStringLiteral(":/pictures/logo-sorvane.svg"), stripSize)
                                   : QPixmap::fromImage(logo.scaled(stripSize, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation)));
    column->addWidget(strip);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setReadOnly(true);
    m_text->setFont(QFont(QStringLiteral("Times New Roman"), 16));
    m_text->setMinimumSize(420, 260);
    column->addWidget(m_text, 1);
    auto* exit =
        new QPushButton(config::ui::caption(QStringLiteral("ContactWindow.Exit"), language), this);
    exit->setObjectName(QStringLiteral("BitBtn1"));
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(exit, 0, Qt::AlignRight);
}

QString ContactWindow::text() const {
    return m_text->toPlainText();
}

void ContactWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_text->clear();
    QFile file(QDir(m_startFolder).filePath(QStringLiteral("contact.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A text file of the supplier's Windows machine: code page 1250.
    m_text->setPlainText(quorda::Cp1250::decode(file.readAll()).remove(QLatin1Char('\r')));
}

} // namespace quorda::gsm::ui
