// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of any start of a Qt Widgets program, for startup.sh: a main window with one label
// is built, shown and painted, then the program ends. It links Qt Widgets only.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Tamrix Comm")));
    window.resize(1100, 700);
    window.show();
    // Queued behind the first paint, which the show has posted.
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
