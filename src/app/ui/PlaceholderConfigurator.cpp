/*
 * Shows the values handed over by the shell as plain text, with a picture of the device. Each
 * setter stores its value and calls refresh(), which rebuilds the whole text from the members and
 * the context's callbacks. A change of the port's release state on the main link does the same,
 * and closing the window calls the context's end-of-program callback.
 */
#include "app/ui/PlaceholderConfigurator.h"

#include "app/DetectionProbe.h"
#include "app/LanguageState.h"
#include "app/ui/SvgPicture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quorda::ui {

PlaceholderConfigurator::PlaceholderConfigurator(const ShellContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context) {
    setObjectName(QStringLiteral("ModuleConfiguratorWindow"));
    setWindowTitle(QStringLiteral("MirtRead programer_ V2.3"));
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    layout->addWidget(m_summary);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("devicePicture"));
    layout->addWidget(picture);
    resize(480, 360);
    if (m_context.mainLink) {
        connect(m_context.mainLink, &DetectionProbe::portReleasedChanged, this,
                &PlaceholderConfigurator::refresh);
    }
    refresh();
}

void PlaceholderConfigurator::setModuleSoftwareVersion(int version) {
    m_version = version;
    refresh();
}

void PlaceholderConfigurator::openForKind(int kind, const QString& statusText) {
    m_kind = kind;
    m_statusText = statusText;
    m_openedKinds.append(kind);
    // The picture label has no member, so it is found by its object name; renaming it in the
    // constructor would leave the picture empty.
    if (auto* picture = findChild<QLabel*>(QStringLiteral("devicePicture"));
        picture && m_context.devicePicture) {
        picture->setPixmap(SvgPicture::render(m_context.devicePicture(kind), QSize(160, 200)));
    }
    refresh();
    show();
}

void PlaceholderConfigurator::refresh() {
    // The version is one integer with the last digit as the minor part: 23 shows as 2.3, and a
    // negative value as a dash.
    const QString version = m_version < 0
                                ? QStringLiteral("-")
                                : QStringLiteral("%1.%2").arg(m_version / 10).arg(m_version % 10);
    // Every callback in the context may be unset; the port then counts as held.
    const bool released = m_context.portReleased && m_context.portReleased();
    const int language = m_context.language ? m_context.language->configuratorIndex() : 0;
    // Each arg() call fills the lowest markers left: the kind takes %1, the four strings %2 to %5,
    // the language %6.
    m_summary->setText(QStringLiteral("Device kind %1: %2\nModule software version %3\n"
                                      "Port %4 %5\nLanguage %6\n\nThe module configurator is "
                                      "not part of this build.")
                           .arg(m_kind)
                           .arg(m_statusText, version,
                                m_context.portName ? m_context.portName() : QString(),
                                released ? QStringLiteral("(free for this window)")
                                         : QStringLiteral("(held by the main window)"))
                           .arg(language));
}

void PlaceholderConfigurator::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (m_context.endProgram) m_context.endProgram();
}

ConfiguratorFactory placeholderConfiguratorFactory() {
    // Built without a parent, so the returned pointer is the sole owner.
    return [](const ShellContext& context) -> std::unique_ptr<ModuleConfiguratorHost> {
        return std::make_unique<PlaceholderConfigurator>(context);
    };
}

} // namespace quorda::ui
