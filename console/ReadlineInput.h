// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineInput.h"
#include "platform/SignalWatcher.h"

#include <QByteArrayList>
#include <QSocketNotifier>
#include <QString>

class QEventLoop;

namespace tamrix {

// Lines typed on a terminal, through GNU Readline: a prompt, line editing, and a history that is
// read from a file at the start and added to after every line. Ctrl+C drops the line being typed;
// Ctrl+D on an empty line, SIGTERM and SIGHUP end the input. Readline is one per process, so
// there may be one of these at a time.
class ReadlineInput : public LineInput {
public:
    // An empty historyFile keeps no history. The prompt and the echo go to stdout when it is a
    // terminal, else to stderr, so that a redirected stdout holds only what the verbs print.
    ReadlineInput(const QString& prompt, const QString& historyFile, const QStringList& words);
    ~ReadlineInput() override;

    std::optional<QByteArray> readLine() override;

    // Why the history cannot be read or kept; empty while all is well. Told once.
    QString takeHistoryProblem();

private:
    static void onLine(char* line);
    // Tab at the first word of a line completes the verbs.
    static char** completeFirstWord(const char* text, int start, int end);
    static char* completion(const char* text, int state);
    void lineDone(char* line);
    void onSignal(int signalNumber);
    void keep(const QByteArray& line);

    QByteArray m_prompt;
    QByteArray m_historyFile;
    QStringList m_words; // completed by Tab at the start of a line
    QString m_historyProblem;
    bool m_historyProblemTold = false;
    SignalWatcher m_signals;
    QSocketNotifier m_input;
    QEventLoop* m_waiting = nullptr; // while a line is being typed
    std::optional<QByteArray> m_line;
    QByteArrayList m_pasted; // the lines after the first of one pasted together
    bool m_ended = false;
};

} // namespace tamrix
