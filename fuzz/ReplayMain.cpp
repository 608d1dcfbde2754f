// Without libFuzzer (the gcc builds), a fuzz target runs every file of the folders and files
// it is given, so the corpus is checked in every build.
#include "FuzzSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>

// Replays all inputs in one process, so a failed FUZZ_CHECK aborts the run and the files after it
// are not tried.
int main(int argc, char** argv) {
    // libFuzzer calls this hook itself; here main has to, before the first input.
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
        } else {
            // A path that does not exist lands here too and ends the run with 2 when it fails to
            // open.
            files.append(path);
        }
    }
    // QDirIterator promises no order; sorting makes runs over the same paths repeatable.
    std::sort(files.begin(), files.end());
    if (files.isEmpty()) {
        std::fprintf(stderr, "%s: no inputs found\n", argv[0]);
        return 2;
    }
    for (const QString& path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qPrintable(path));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        // Printed before the input runs, so after an abort the last path shown is the failing one.
        std::fprintf(stderr, "%s\n", qPrintable(path));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               std::size_t(bytes.size()));
    }
    std::fprintf(stderr, "%s: %lld inputs replayed\n", argv[0],
                 static_cast<long long>(files.size()));
    return 0;
}
