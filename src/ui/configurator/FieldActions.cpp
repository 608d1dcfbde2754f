#include "ui/configurator/FieldActions.h"

#include "config/InstallationReport.h"
#include "report/ReportPdf.h"
#include "shell/DiagnosticsBundle.h"
#include "ui/common/Prompter.h"

#include <QDate>

namespace quorda::config::ui {

void saveDiagnosticsBundle(QWidget* parent, Prompter& prompter, Edition edition,
                           const SettingsModel* lastRead, int deviceKind, Language language) {
    const QString path = prompter.saveFileName(parent, QStringLiteral("Text (*.txt)"));
    if (path.isEmpty())
        return;
    BundleInput input = BundleInput::collect(edition);
    input.model = lastRead;
    input.deviceKind = deviceKind;
    const FileResult result = writeDiagnosticsBundle(path, input);
    prompter.inform(parent,
                    result ? uiText(TextId::BundleSaved, language).arg(path) : result.error);
}

void saveInstallationReport(QWidget* parent, Prompter& prompter, const SettingsModel& model,
                            int deviceKind, int version, Language language) {
    const QString path = prompter.saveFileName(parent, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const InstallationReport report =
        buildInstallationReport(model, deviceKind, version, QDate::currentDate(), language);
    const FileResult result = report::writeReportPdf(path, report);
    prompter.inform(parent,
                    result ? uiText(TextId::ReportSaved, language).arg(path) : result.error);
}

} // namespace quorda::config::ui
