#include "cli/FieldCommands.h"

#include "app/PortDoctor.h"
#include "cli/CliSession.h"

#include <QTextStream>

namespace quorda::cli {

int doctorCommand(CommandContext& c) {
    const PortDoctor doctor(Language::English);
    const QList<DoctorFinding> findings = doctor.examine(c.port);
    QTextStream out(stdout);
    for (const DoctorFinding& f : findings) {
        switch (f.verdict) {
        case DoctorFinding::Verdict::Ok:
            out << "[ok]   ";
            break;
        case DoctorFinding::Verdict::Warning:
            out << "[warn] ";
            break;
        case DoctorFinding::Verdict::Failure:
            out << "[FAIL] ";
            break;
        }
        out << f.text << '\n';
    }
    out.flush();
    return PortDoctor::anyFailure(findings) ? kExitFailure : kExitOk;
}

} // namespace quorda::cli
