#include "FuzzSupport.h"

#include <QCoreApplication>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

// Timers (the port search) need an application object; Qt's own warnings about the odd
// input are expected and would only flood the fuzzer's output.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qInstallMessageHandler(quiet);
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    static QCoreApplication app(appArgc, appArgv);
    return 0;
}
