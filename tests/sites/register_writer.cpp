// A second program writing the site register at the same time as another: records COUNT
// snapshots of distinct contents, each under the client NAME, into the register at PATH.
// Exit code 0 when every one was stored.
#include "RegisterFixture.h"
#include "sites/SiteRegister.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    quorda::sites::SiteRegister siteRegister;
    if (!siteRegister.open(args.at(1))) {
        QTextStream(stderr) << siteRegister.error() << Qt::endl;
        return 1;
    }
    const int count = args.at(2).toInt();
    for (int i = 0; i < count; ++i) {
        // Numbers of each writer's own, so that no two contents are the same.
        const QString phone = QStringLiteral("+3630%1%2")
                                  .arg(args.at(3).at(0).unicode() % 10)
                                  .arg(i, 6, 10, QLatin1Char('0'));
        const auto result = siteRegister.record(
            registertest::input(71, registertest::moduleImage(71, {phone}), args.at(3)));
        if (!result.ok) {
            QTextStream(stderr) << result.error << Qt::endl;
            return 1;
        }
    }
    return 0;
}
