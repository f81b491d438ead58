// SPDX-License-Identifier: GPL-3.0-or-later
// The console's session: verbs and raw commands, one a line, from a terminal or a pipe.
#include "Console.h"

#include "ReadlineInput.h"
#include "StreamLineInput.h"
#include "TerminalText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <unistd.h>

namespace tamrix {

std::unique_ptr<LineInput> Console::sessionInput() {
    if (!TerminalText::isTerminal(STDIN_FILENO))
        return std::make_unique<StreamLineInput>(STDIN_FILENO);
    QString file = historyFile();
    if (!file.isEmpty() && !QDir().mkpath(QFileInfo(file).path())) {
        fail(0, QStringLiteral("History not kept: cannot create %1").arg(QFileInfo(file).path()));
        file.clear();
    }
    auto input =
        std::make_unique<ReadlineInput>(QString::fromLatin1(Prompt), file, VerbCall::verbs());
    if (const QString problem = input->takeHistoryProblem(); !problem.isEmpty()) fail(0, problem);
    return input;
}

int Console::session() {
    const std::unique_ptr<LineInput> input = sessionInput();
    auto* terminal = dynamic_cast<ReadlineInput*>(input.get());
    int first = 0; // the exit code of the first line that failed
    bool quit = false;
    for (int n = 1; !quit; ++n) {
        const auto line = input->readLine();
        if (!line) break;
        m_dialogs.setPrefix(QStringLiteral("line %1: ").arg(n));
        const int rc = runLine(*line, quit);
        m_dialogs.setPrefix({});
        if (rc != 0 && first == 0) first = rc;
        if (terminal)
            if (const QString problem = terminal->takeHistoryProblem(); !problem.isEmpty())
                fail(0, problem);
    }
    return first;
}

int Console::runLine(QByteArray raw, bool& quit) {
    while (raw.endsWith('\r')) raw.chop(1);
    if (raw.size() > StreamLineInput::MaxLine)
        return usageError(QStringLiteral("line longer than %1 bytes; nothing sent")
                              .arg(StreamLineInput::MaxLine));
    // Nothing of a line that cannot be read as typed goes out: neither the bytes before a
    // NUL, nor a guess at what an invalid byte stood for.
    if (raw.contains('\0'))
        return usageError(QStringLiteral("NUL byte in the line; nothing sent (write it as \\x00)"));
    QStringDecoder decode(QStringConverter::System);
    const QString line = decode(raw);
    if (decode.hasError())
        return usageError(
            QStringLiteral("not valid UTF-8; nothing sent (write other bytes as \\xHH)"));

    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) return 0;
    const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("[ \\t]")));
    if (!VerbCall::isVerb(trimmed.left(blank))) {
        // Not a verb: the line as it stands is one raw command.
        QString error;
        const auto command = decodeCommandText(line, &error);
        if (!command) return usageError(error);
        if (const int rc = ensureLink()) return rc;
        return transact(*command);
    }
    QString error;
    const auto words = splitWords(line, &error);
    if (!words) return usageError(error);
    const VerbCall call = VerbCall::parse(words->first(), words->mid(1), m_options.output);
    if (!call.error.isEmpty()) return usageError(call.error);
    const QString& v = call.verb;
    if (v == QLatin1String("quit") || v == QLatin1String("exit")) {
        if (!call.arguments.isEmpty()) return usageError(v + QStringLiteral(" takes no arguments"));
        quit = true;
        return 0;
    }
    if (v == QLatin1String("help")) {
        printLine(ConsoleOptions::sessionHelp().chopped(1));
        return 0;
    }
    if (v == QLatin1String("watch"))
        return usageError(QStringLiteral("watch runs on its own: tamrix-console ... watch"));
    if (const int rc = ensureLink()) return rc;
    return runCall(call);
}

} // namespace tamrix
