// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-alarm-screenshots: pictures of the alarm banner with two alarms (one raised, one
// cleared) and of Edit › Alarms, under Fusion in a light and a dark palette, for the docs and
// for judging the look. Not a test: it prints the files it wrote.
//
//   tamrix-alarm-screenshots OUT_DIR [Qt options]
#include "DarkPalette.h"
#include "alarms/AlarmBanner.h"
#include "alarms/frmAlarms.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <cstdio>

using namespace tamrix;

namespace {

std::vector<Alarm> twoAlarms() {
    const QDateTime raised(QDate(2026, 5, 1), QTime(14, 6, 2));
    return {{AlarmKind::LinkLost, 0, QStringLiteral("Link lost during the run"), raised, false,
             false, false, raised.addSecs(41)},
            {AlarmKind::CrystalFailed,
             2,
             QStringLiteral("Crystal 2 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz"),
             raised.addSecs(75),
             true,
             false,
             false,
             {}}};
}

bool save(QWidget& w, const QString& path) {
    w.adjustSize();
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamrix-alarm-screenshots OUT_DIR [Qt options]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette light = QApplication::style()->standardPalette();
    bool ok = true;
    for (const auto& [name, palette] :
         {std::pair{"light", light}, std::pair{"dark", fakes::darkPalette()}}) {
        QApplication::setPalette(palette);
        // The banner as it sits above the read-outs: the width of a window.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* banner = new AlarmBanner(&window);
        banner->setAlarms(twoAlarms());
        layout->addWidget(banner);
        auto* below = new QLabel(QStringLiteral("(read-outs)"), &window);
        below->setAlignment(Qt::AlignCenter);
        below->setMinimumHeight(60);
        layout->addWidget(below);
        window.setMinimumWidth(900);
        window.show();
        ok = save(window, out.filePath(QStringLiteral("alarm-banner-%1.png").arg(name))) && ok;
        frmAlarms editor(AlarmSettings{});
        editor.show();
        ok = save(editor, out.filePath(QStringLiteral("alarm-settings-%1.png").arg(name))) && ok;
    }
    return ok ? 0 : 1;
}
