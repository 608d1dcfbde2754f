#include "cli/ExitCodes.h"

#include <QTextStream>

namespace quorda::cli {

void warn(const QString& text) {
    QTextStream(stderr) << "quorda-cli: " << text << Qt::endl;
}

int fail(const QString& text, int code) {
    warn(text);
    return code;
}

} // namespace quorda::cli
