// The configurator's "Megnyitás" opens only a profile of its own kind: anything else is
// refused in the window's language and leaves the settings as they were.
#include "config/ImageCodec.h"
#include "config/ProfileFile.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace quorda;
using namespace quorda::config;

namespace {

// Encodes a single phone number into a zeroed image for the given kind and writes it as a profile.
// The path comes back only if the write succeeded; an empty string means failure, which the caller
// checks.
QString saveProfile(const QString& path, int kind, const QString& phone) {
    link::ConfigImage image{};
    SettingsModel model;
    model.setValue(QStringLiteral("MaskEdit1"), phone);
    ImageContext context;
    context.deviceKind = kind;
    EncodeImage(model, image, context);
    return ProfileFile::write(path, image, model, kind) ? path : QString();
}

} // namespace

class WindowProfileOpenTest : public QObject {
    Q_OBJECT
private slots:
    // The file column is both the file's base name and the recipe for its content: "k" plus digits
    // asks for a real profile of that kind, anything else for raw bytes. The message is only a
    // fragment that the refusal must contain.
    void onlyAProfileOfTheWindowsKindOpens_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message"); // empty: it opens
        QTest::newRow("kind 71") << "k71"
                                 << "";
        QTest::newRow("kind 100") << "k100"
                                  << "egy 100 típusú modul profilja, nem 71 típusúé";
        QTest::newRow("kind 80") << "k80"
                                 << "egy 80 típusú modul profilja, nem 71 típusúé";
        QTest::newRow("random bytes") << "random"
                                      << "nem modul profil";
        QTest::newRow("a WAV file") << "wav"
                                    << "nem modul profil: 3000 bájtos";
    }
    void onlyAProfileOfTheWindowsKindOpens() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        WindowFixture f(1, 71);
        f.window->openForKind(71);
        QVERIFY(f.runUntilIdle());
        // Differs from the +3699 put in each profile, so the final value shows whether the file
        // replaced the settings.
        f.window->model().setValue(QStringLiteral("MaskEdit1"), QStringLiteral("+3611"));
        const QString path = f.dir.filePath(file + QStringLiteral(".dat"));
        // "k100" gives kind 100; "random" and "wav" do not start with k and go to the other
        // branch.
        if (file.startsWith(QLatin1Char('k'))) {
            QVERIFY(!saveProfile(path, file.mid(1).toInt(), QStringLiteral("+3699")).isEmpty());
        } else {
            // The file closes at the end of this block, so its bytes are flushed before the window
            // reads them.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // 4 bytes of "RIFF" and 2996 of filler make the 3000 that the expected message quotes.
            out.write(file == QLatin1String("wav") ? "RIFF" + QByteArray(2996, '\x80')
                                                   : QByteArray(1792, '\x5A'));
        }
        // Must be set before the click, which asks the prompter for the file.
        f.prompter.file = path;
        f.find<QPushButton>(QStringLiteral("BitBtn8"))->click();
        if (message.isEmpty()) {
            QVERIFY2(f.prompter.messages.isEmpty(), qPrintable(f.prompter.messages.join('\n')));
            QCOMPARE(f.window->model().text(QStringLiteral("MaskEdit1")), QStringLiteral("+3699"));
        } else {
            // A refusal is told exactly once, and the edited number survives it.
            QCOMPARE(f.prompter.messages.size(), 1);
            QVERIFY2(f.prompter.messages.first().contains(message),
                     qPrintable(f.prompter.messages.first()));
            QCOMPARE(f.window->model().text(QStringLiteral("MaskEdit1")), QStringLiteral("+3611"));
        }
    }
};

QTEST_MAIN(WindowProfileOpenTest)
#include "tst_window_profile_open.moc"
