/*
 * Shows a trace held by a MonitorCapture, which the window refers to but does not own. The view is
 * a copy, filled once from the capture and then kept up through its appended and cleared signals,
 * so saving and uploading read the capture and not the view. Showing the window starts the capture
 * and the stamp ticks, and done() stops both. An upload starts in send(), which asks for the
 * details and hands a message to SupportSender, and ends in uploadFinished().
 */
#include "ui/gsm/MonitorWindow.h"

#include "base/AtomicFile.h"
#include "base/Cp1250.h"
#include "gsm/MonitorCapture.h"
#include "gsm/SupportUpload.h"
#include "link/TickSource.h"
#include "ui/common/CaptionTable.h"
#include "ui/common/Prompter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorda::gsm::ui {
namespace {

QString key(const char* name) {
    return QStringLiteral("MonitorWindow.") + QString::fromLatin1(name);
}

} // namespace

MonitorWindow::MonitorWindow(MonitorCapture& monitor, Language language, Context context,
                             std::unique_ptr<link::TickSource> stamps, QWidget* parent)
    : QDialog(parent), m_monitor(monitor), m_language(language), m_context(std::move(context)),
      m_sender(new SupportSender(this)), m_stamps(link::adoptTickSource(std::move(stamps), this)) {
    setObjectName(QStringLiteral("MonitorWindow"));
    setWindowTitle(config::ui::caption(key("Title"), language));
    m_sender->setObjectName(QStringLiteral("SupportSender"));
    m_sender->setLanguage(language);
    auto* column = new QVBoxLayout(this);

    auto* warning = new QLabel(text(TextId::MonitorWarning), this);
    warning->setObjectName(QStringLiteral("Label1"));
    warning->setAlignment(Qt::AlignCenter);
    warning->setStyleSheet(QStringLiteral(
        "QLabel { color: #d00000; background: #ffff00; font-weight: bold; padding: 4px; }"));
    column->addWidget(warning);

    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("Memo1"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setMinimumSize(640, 360);
    m_view->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    column->addWidget(m_view, 1);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto button = [&](const char* name, auto slot) {
        auto* b = new QPushButton(config::ui::caption(key(name), language), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a QDialog an auto-default button can be pressed by Enter; none of these should be.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("BitBtn1", [this] { accept(); });
    button("Button1", [this] { saveToFile(); });
    // Clears the capture, not the view: the view follows through the cleared signal, so both stay
    // in step.
    button("Button2", [this] { m_monitor.clear(); });
    m_sendButton = button("Button3", [this] { send(); });

    // Text captured before the window was built is drawn once here; later bytes come by signal. It
    // needs m_view, so it cannot move further up.
    appendText(m_monitor.text());
    connect(&m_monitor, &MonitorCapture::appended, this, &MonitorWindow::appendText);
    connect(&m_monitor, &MonitorCapture::cleared, m_view, &QPlainTextEdit::clear);
    connect(m_sender, &SupportSender::finished, this, &MonitorWindow::uploadFinished);
    connect(m_stamps, &link::TickSource::ticked, this, &MonitorWindow::stamp);
}

MonitorWindow::~MonitorWindow() = default;

void MonitorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_monitor.start();
    // Set on each show, because stamp() has left the longer interval behind after an earlier one.
    m_stamps->setInterval(kFirstStampMs);
    m_stamps->start();
}

// accept(), reject() and the title bar's close button all end here, so the ticks and the trace
// stop whichever way the dialog is closed.
void MonitorWindow::done(int result) {
    m_stamps->stop();
    m_monitor.stop();
    QDialog::done(result);
}

void MonitorWindow::appendText(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    // The view breaks lines at LF; a CR of a CR LF pair would show as an empty line.
    QString shown = quorda::Cp1250::decode(bytes);
    shown.remove(QLatin1Char('\r'));
    QScrollBar* bar = m_view->verticalScrollBar();
    // Read before the insertion, which raises the maximum: at 40 of 40, five new lines make it 45,
    // and a later test would no longer see the view as at its end. A reader who has scrolled up is
    // left in place.
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    if (atEnd)
        bar->setValue(bar->maximum());
}

void MonitorWindow::stamp() {
    m_stamps->setInterval(MonitorCapture::kStampIntervalMs);
    m_monitor.appendStamp(QDateTime::currentDateTime());
}

void MonitorWindow::saveToFile() {
    QString path =
        prompter().saveFileName(this, config::ui::caption(key("SaveFilter"), m_language));
    if (path.isEmpty())
        return;
    // "trace" becomes "trace.TXT", while "trace.log" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".TXT");
    const quorda::FileResult saved = quorda::writeFileReplacing(path, m_monitor.fileText());
    if (!saved)
        prompter().inform(this, saved.error);
}

void MonitorWindow::send() {
    if (m_sender->busy())
        return;
    const std::optional<QString> imei =
        prompter().askText(this, text(TextId::ImeiCaption), text(TextId::ImeiPrompt));
    // No value ends the upload silently; a value that fails the check below gets a message.
    if (!imei)
        return;
    if (!isValidImei(*imei)) {
        prompter().inform(this, text(TextId::BadImei));
        return;
    }
    // Unlike the IMEI, a missing description does not stop the upload: it goes out empty.
    const QString description =
        prompter()
            .askText(this, text(TextId::DescriptionCaption), text(TextId::DescriptionPrompt))
            .value_or(QString());
    const std::optional<SupportServer> server = SupportServer::parse(m_context.supportServer());
    if (!server) {
        prompter().inform(this, text(TextId::UploadFailed) + QStringLiteral(": ") +
                                    text(TextId::NoSupportServer));
        return;
    }
    // Disabled before the sender starts, so that uploadFinished() has the last word even if the
    // result comes at once. The message carries the trace as it is now; bytes arriving during the
    // upload are not in it.
    m_sendButton->setEnabled(false);
    m_sender->send(*server, buildUploadMessage(*imei, m_context.moduleSoftwareVersion(),
                                               description, m_monitor.text()));
}

void MonitorWindow::uploadFinished(bool ok, const QString& reason) {
    m_sendButton->setEnabled(true);
    prompter().inform(this, ok ? text(TextId::UploadOk)
                               : text(TextId::UploadFailed) + QStringLiteral(": ") + reason);
}

} // namespace quorda::gsm::ui
