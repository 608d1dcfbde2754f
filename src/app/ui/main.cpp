// quorda: the desktop tool.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

// Shows a fixed window of 480 by 200 with one label and returns the exit code of the event loop
// when it ends.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuordaRead"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorda_GPRS konfigurátor"));
    window.setCentralWidget(new QLabel(QStringLiteral("QuordaRead"), &window));
    window.resize(480, 200);
    window.show();
    return app.exec();
}
