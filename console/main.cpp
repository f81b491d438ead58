// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"
#include "ConsoleArchive.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        // A report's plots are widgets, drawn and never shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return tamrix::consolearchive::run(QStringLiteral("report"), app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    // The archive's verbs need no instrument, so none of the connection options.
    const QStringList words = app.arguments().mid(1);
    if (!words.isEmpty() && tamrix::consolearchive::isVerb(words[0]))
        return tamrix::consolearchive::run(words[0], words.mid(1));
    const auto options = tamrix::ConsoleOptions::parse(app.arguments().mid(1));
    if (options.help) {
        std::fputs((tamrix::ConsoleOptions::usage() + tamrix::consolearchive::usage())
                       .toLocal8Bit()
                       .constData(),
                   stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "tamrix-console: %s\n\n%s", options.error.toLocal8Bit().constData(),
                     tamrix::ConsoleOptions::usage().toLocal8Bit().constData());
        return tamrix::Console::ExitUsage;
    }
    tamrix::Console console(options);
    return console.run();
}
