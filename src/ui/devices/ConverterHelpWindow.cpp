#include "ui/devices/ConverterHelpWindow.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorda::devices::ui {

ConverterHelpWindow::ConverterHelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConverterHelpWindow"));
    // Title only: the window is left through "Rendben".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_guide = new QPlainTextEdit(this);
    m_guide->setObjectName(QStringLiteral("guideText"));
    m_guide->setReadOnly(true);
    m_guide->setFont(fixed);
    m_telnet = new QPlainTextEdit(this);
    m_telnet->setObjectName(QStringLiteral("telnetText"));
    m_telnet->setReadOnly(true);
    m_telnet->setFont(fixed);
    m_telnet->hide();
    layout->addWidget(m_guide);
    layout->addWidget(m_telnet);
    auto* buttons = new QHBoxLayout;
    m_telnetButton = new QPushButton(this);
    m_telnetButton->setObjectName(QStringLiteral("telnetButton"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    buttons->addWidget(m_telnetButton);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_telnetButton, &QPushButton::clicked, this, [this] {
        m_guide->hide();
        m_telnet->show();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    setLanguage(Language::Hungarian);
    resize(680, 520);
}

void ConverterHelpWindow::setLanguage(Language language) {
    setWindowTitle(uiText(TextId::ConverterHelpTitle, language));
    m_guide->setPlainText(uiText(TextId::ConverterHelpGuide, language));
    m_telnet->setPlainText(uiText(TextId::ConverterHelpTelnet, language));
    m_telnetButton->setText(uiText(TextId::ConverterHelpTelnetButton, language));
    m_ok->setText(uiText(TextId::ConverterHelpOk, language));
}

void ConverterHelpWindow::showOver(QWidget* window) {
    if (window)
        move(window->geometry().center() - rect().center());
    show();
    raise();
}

void ConverterHelpWindow::hideEvent(QHideEvent* event) {
    // The next opening starts with the guide again.
    m_guide->show();
    m_telnet->hide();
    QDialog::hideEvent(event);
}

} // namespace quorda::devices::ui
