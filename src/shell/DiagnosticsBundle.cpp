/*
 * Collects facts about the running tool and turns them into one masked text for support.
 * BundleInput::collect takes the snapshot, the caller may add a model with its device kind,
 * diagnosticsBundleText lays out the sections and writeDiagnosticsBundle stores the result as
 * UTF-8. Masking happens only while the text is built, so a BundleInput still holds settings,
 * frames and the model in the clear. Settings are masked by name or digit run, trace frames by
 * byte position, and the configuration by field sensitivity followed by a pass over the finished
 * lines.
 */
#include "shell/DiagnosticsBundle.h"

#include "BuildConfig.h"
#include "base/AtomicFile.h"
#include "base/SettingsStore.h"
#include "config/SettingsDump.h"

#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace quorda {
namespace {

// The settings the tool keeps under the edition's key.
const QStringList& knownSettings() {
    // Built once on first use. The order here is the order of the lines in the [Settings] section,
    // and a setting missing from the list does not reach the bundle.
    static const QStringList names = {setting::kComPort, setting::kLanguage, setting::kMode,
                                      setting::kCustom,  setting::kCompany,  setting::kStartDir,
                                      setting::kMonitor};
    return names;
}

// Every whole occurrence of value (not part of a longer word or number) masked.
QString maskOccurrences(QString text, const QString& value) {
    const QString trimmed = value.trimmed();
    // An empty value would make a pattern that matches between characters and scatter through the
    // text, so it is left out.
    if (trimmed.isEmpty())
        return text;
    // The value is escaped to match literally, and the lookarounds refuse a word character on
    // either side: 1234 is masked in "code 1234." but not in "12345". With Unicode properties on,
    // accented letters count as word characters too.
    const QRegularExpression whole(
        QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(trimmed)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return text.replace(whole, bundle::maskValue(trimmed));
}

} // namespace

namespace bundle {

QString maskDigitRuns(QString text) {
    // One digit plus at least five more, with separators allowed between them, makes six the
    // minimum. "+36 30 123 4567" becomes 15 asterisks, plus sign and spaces included, while
    // "12345" stays. A date such as 2024-01-02 has eight digits and is masked as well.
    static const QRegularExpression run(QStringLiteral("\\+?\\(?\\d(?:[\\d .\\-/()]*\\d){5,}"));
    QRegularExpressionMatch match;
    qsizetype from = 0;
    while ((match = run.match(text, from)).hasMatch()) {
        const QString masked = maskValue(match.captured());
        text.replace(match.capturedStart(), match.capturedLength(), masked);
        // Searching resumes behind the mask. The mask is as long as the match, so the rest of the
        // line keeps its position.
        from = match.capturedStart() + masked.size();
    }
    return text;
}

QString maskValue(const QString& value) {
    return value.isEmpty() ? QString() : QString(value.size(), QLatin1Char('*'));
}

// Only "mode" is compared as a whole name. The other words match anywhere in the name and in any
// case, which masks too much rather than too little: a name like "shipping" would count because it
// contains "pin".
bool isSecretSetting(const QString& name) {
    // "mode" holds the code that unlocks service mode.
    return name == setting::kMode || name.contains(QStringLiteral("pin"), Qt::CaseInsensitive) ||
           name.contains(QStringLiteral("apn"), Qt::CaseInsensitive) ||
           name.contains(QStringLiteral("phone"), Qt::CaseInsensitive) ||
           name.contains(QStringLiteral("code"), Qt::CaseInsensitive);
}

QString maskedTraceLine(const link::TraceRecord& record) {
    // Outgoing frames keep their first three bytes (address and operation), replies their
    // first three when they start as a reply does (0xAB); the rest is data and is masked.
    // A received chunk that does not start a reply may be the middle of one: all masked.
    const QByteArray& bytes = record.bytes;
    // An outgoing frame 01 02 03 04 05 is shown as "01 02 03 ** **". The masked bytes keep their
    // places, so the frame length stays readable.
    int kept = 3;
    if (record.direction == link::TraceDirection::In &&
        (bytes.isEmpty() || static_cast<quint8>(bytes.at(0)) != 0xAB))
        kept = 0;
    QStringList parts;
    for (int i = 0; i < bytes.size(); ++i) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed; 0xAB has
        // to print as AB.
        parts << (i < kept ? QStringLiteral("%1")
                                 .arg(static_cast<quint8>(bytes.at(i)), 2, 16, QLatin1Char('0'))
                                 .toUpper()
                           : QStringLiteral("**"));
    }
    QString line = record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    line += record.direction == link::TraceDirection::Out ? QStringLiteral(" > ")
                                                          : QStringLiteral(" < ");
    line += parts.join(QLatin1Char(' '));
    line += QStringLiteral("  [%1 bytes]").arg(bytes.size());
    if (record.resend)
        line += QStringLiteral("  (resend)");
    return line;
}

QStringList maskedDump(const config::SettingsModel& model, int deviceKind, bool includeClient) {
    // Masking works on a copy, so the caller's model keeps its real values.
    config::SettingsModel masked = model;
    // Texts that may turn up in other fields too (the code typed into an SMS text).
    QStringList repeated;
    // The codes are gathered before the dump is made, because the final pass needs them in the
    // clear to find them inside other fields' texts.
    for (const config::FieldInfo& info : config::SettingsModel::fields()) {
        if (info.sensitivity == config::Sensitivity::Code)
            repeated << model.text(QString::fromLatin1(info.name));
    }
    for (const config::FieldInfo& info : config::SettingsModel::fields()) {
        const bool client = !includeClient && info.sensitivity == config::Sensitivity::Client;
        if (client)
            repeated << model.text(QString::fromLatin1(info.name));
        // Secret and Code fields are masked in either case; includeClient only decides about
        // Client fields.
        if (info.sensitivity != config::Sensitivity::Secret &&
            info.sensitivity != config::Sensitivity::Code && !client)
            continue;
        const QString name = QString::fromLatin1(info.name);
        const QString value = model.text(name);
        // Empty fields stay empty, so the dump still shows that nothing was set.
        if (!value.isEmpty())
            masked.setReadValue(name, maskValue(value));
    }
    QStringList lines = config::dumpLines(masked, deviceKind);
    for (QString& line : lines) {
        // Digit runs go first and catch values of six digits or more. A shorter code, such as one
        // of four digits, is left for maskOccurrences.
        line = maskDigitRuns(line);
        for (const QString& value : repeated)
            line = maskOccurrences(line, value);
        // Cuts the line after its first colon, so "PIN: 1234" ends as "PIN: ***" and not even the
        // length shows. The test for PIN is case-sensitive.
        if (line.contains(QStringLiteral("PIN")) && line.contains(QLatin1Char(':')))
            line = line.left(line.indexOf(QLatin1Char(':')) + 1) + QLatin1Char(' ') + kMask;
    }
    return lines;
}

} // namespace bundle

BundleInput BundleInput::collect(Edition edition, const QString& port) {
    BundleInput input;
    input.edition = edition;
    input.toolVersion = QString::fromLatin1(build::kVersion);
    input.system = QStringLiteral("%1; kernel %2 %3; %4")
                       .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                            QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
    input.qtVersion = QStringLiteral("%1 (built with %2)")
                          .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    input.ports = PortCatalog::systemPorts();
    for (const QString& name : knownSettings())
        input.settings.append({name, SettingsStore::ReadSetting(edition.settingsKey(), name)});
    input.frames = link::recentFrames();
    // A port given by the caller wins over the stored one. If both are empty, the doctor does not
    // run and its list stays empty.
    input.doctorPort = port.isEmpty()
                           ? SettingsStore::ReadSetting(edition.settingsKey(), setting::kComPort)
                           : port;
    if (!input.doctorPort.isEmpty())
        input.doctor = PortDoctor(Language::English).examine(input.doctorPort);
    return input;
}

// Section headings are written even when a section has no entries, so the layout is the same for
// each bundle. The model is only borrowed through its pointer and must outlive this call.
QString diagnosticsBundleText(const BundleInput& in) {
    QStringList out;
    out << QStringLiteral("QuordaRead diagnostics bundle");
    out << QStringLiteral("Created: %1")
               .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    out << QString();
    out << QStringLiteral("[Tool]");
    out << QStringLiteral("Version: %1").arg(in.toolVersion);
    out << QStringLiteral("Edition: %1 (settings key %2)")
               .arg(in.edition.code)
               .arg(in.edition.settingsKey());
    // These macros give the time this source file was compiled, which can be older than the
    // program if only other files were rebuilt.
    out << QStringLiteral("Build: %1, %2").arg(QStringLiteral(__DATE__), QStringLiteral(__TIME__));
    out << QStringLiteral("System: %1").arg(in.system);
    out << QStringLiteral("Qt: %1").arg(in.qtVersion);
    out << QString();
    out << QStringLiteral("[Serial ports]");
    if (in.ports.isEmpty())
        out << QStringLiteral("(none)");
    for (const PortChoice& port : in.ports)
        out << port.label();
    out << QString();
    out << QStringLiteral("[Settings]");
    for (const auto& [name, value] : in.settings) {
        // A secret setting gets the fixed "***", which hides its length, while an empty one is
        // shown empty so that support sees it is not set.
        const QString shown = bundle::isSecretSetting(name) && !value.isEmpty()
                                  ? bundle::kMask
                                  : bundle::maskDigitRuns(value);
        // Passing both values in one arg call keeps a "%1" or "%2" inside a setting's value from
        // being replaced in turn.
        out << QStringLiteral("%1=%2").arg(name, shown);
    }
    out << QString();
    out << QStringLiteral("[Port doctor] %1")
               .arg(in.doctorPort.isEmpty() ? QStringLiteral("(no port)") : in.doctorPort);
    for (const DoctorFinding& f : in.doctor) {
        // The three marks are padded to seven characters so that the findings line up.
        const char* verdict = f.verdict == DoctorFinding::Verdict::Ok        ? "[ok]   "
                              : f.verdict == DoctorFinding::Verdict::Warning ? "[warn] "
                                                                             : "[FAIL] ";
        out << QString::fromLatin1(verdict) + bundle::maskDigitRuns(f.text);
    }
    out << QString();
    out << QStringLiteral("[Link trace] last %1 frames (data bytes masked)").arg(in.frames.size());
    for (const link::TraceRecord& record : in.frames)
        out << bundle::maskedTraceLine(record);
    out << QString();
    out << QStringLiteral("[Last read configuration]");
    if (in.model)
        out << QStringLiteral("Kind: %1").arg(in.deviceKind)
            << bundle::maskedDump(*in.model, in.deviceKind, in.includeClient);
    else
        out << QStringLiteral("(none read in this run)");
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

quorda::FileResult writeDiagnosticsBundle(const QString& path, const BundleInput& input) {
    return quorda::writeFileReplacing(path, diagnosticsBundleText(input).toUtf8());
}

} // namespace quorda
