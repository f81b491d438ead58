// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadlineInput.h"

#include <QEventLoop>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Readline's headers define short macros (CTRL, ESC, RETURN): after every other header.
#include <readline/history.h>
#include <readline/readline.h>

namespace tamrix {

namespace {

// Readline calls back plain functions, and there is one Readline per process.
ReadlineInput* active = nullptr;

constexpr int HistoryLimit = 1000;

} // namespace

ReadlineInput::ReadlineInput(const QString& prompt, const QString& historyFile,
                             const QStringList& words)
    : m_prompt(prompt.toLocal8Bit()), m_historyFile(QFile::encodeName(historyFile)), m_words(words),
      m_input(STDIN_FILENO, QSocketNotifier::Read) {
    active = this;
    m_input.setEnabled(false);
    QObject::connect(&m_input, &QSocketNotifier::activated, [] { rl_callback_read_char(); });
    QString error;
    const bool watching = m_signals.install(&error);
    if (watching)
        QObject::connect(&m_signals, &SignalWatcher::stopRequested,
                         [this](int signalNumber) { onSignal(signalNumber); });
    rl_readline_name = "tamrix-console";
    rl_instream = stdin;
    rl_outstream = isatty(STDOUT_FILENO) ? stdout : stderr;
    // With the watcher in place Readline must leave the signals alone; without it, Readline's
    // own handling at least puts the terminal back before the program ends.
    rl_catch_signals = watching ? 0 : 1;
    rl_attempted_completion_function = completeFirstWord;
    // Lines pasted together run one by one, as from a pipe (an inputrc may still turn it on:
    // the lines of a paste are then split here).
    rl_variable_bind("enable-bracketed-paste", "off");
    using_history();
    stifle_history(HistoryLimit);
    if (!m_historyFile.isEmpty()) {
        const int e = read_history(m_historyFile.constData());
        if (e != 0 && e != ENOENT)
            m_historyProblem = QStringLiteral("History not read from %1: %2")
                                   .arg(historyFile, QString::fromLocal8Bit(std::strerror(e)));
    }
}

ReadlineInput::~ReadlineInput() {
    rl_deprep_terminal();
    if (!m_historyFile.isEmpty()) history_truncate_file(m_historyFile.constData(), HistoryLimit);
    rl_attempted_completion_function = nullptr;
    active = nullptr;
}

QString ReadlineInput::takeHistoryProblem() {
    if (m_historyProblemTold) return {};
    if (!m_historyProblem.isEmpty()) m_historyProblemTold = true;
    return m_historyProblem;
}

std::optional<QByteArray> ReadlineInput::readLine() {
    if (!m_pasted.isEmpty()) return m_pasted.takeFirst();
    if (m_ended) return std::nullopt;
    m_line.reset();
    QEventLoop loop;
    m_waiting = &loop;
    // Installed for one line at a time, so that the prompt comes after what the line printed.
    rl_callback_handler_install(m_prompt.constData(), onLine);
    m_input.setEnabled(true);
    loop.exec();
    m_input.setEnabled(false);
    m_waiting = nullptr;
    return m_line;
}

void ReadlineInput::onLine(char* line) {
    if (active) active->lineDone(line);
    std::free(line);
}

char** ReadlineInput::completeFirstWord(const char* text, int start, int) {
    rl_attempted_completion_over = 1; // never file names
    for (int i = 0; i < start; ++i)
        if (rl_line_buffer[i] != ' ' && rl_line_buffer[i] != '\t') return nullptr;
    return rl_completion_matches(text, completion);
}

char* ReadlineInput::completion(const char* text, int state) {
    static qsizetype next = 0;
    if (state == 0) next = 0;
    if (!active) return nullptr;
    const QString prefix = QString::fromLocal8Bit(text);
    while (next < active->m_words.size()) {
        const QString& w = active->m_words[next++];
        if (w.startsWith(prefix)) return strdup(w.toLocal8Bit().constData());
    }
    return nullptr;
}

void ReadlineInput::lineDone(char* line) {
    rl_callback_handler_remove();
    if (line) {
        // The terminal stays in Readline's mode while the line runs: keys typed meanwhile
        // wait, unechoed, for the next prompt, and Ctrl+D among them still ends the input.
        rl_prep_terminal(1);
        m_pasted = QByteArray(line).split('\n');
        m_line = m_pasted.takeFirst();
        keep(*m_line);
        for (const QByteArray& l : std::as_const(m_pasted)) keep(l);
    } else {
        // Ctrl+D: the shell's prompt comes on a line of its own (Readline itself ends the line
        // when it had bracketed paste on).
        m_ended = true;
        const char* paste = rl_variable_value("enable-bracketed-paste");
        if (!paste || qstrcmp(paste, "on") != 0) std::fputc('\n', rl_outstream);
    }
    if (m_waiting) m_waiting->quit();
}

void ReadlineInput::keep(const QByteArray& line) {
    if (line.trimmed().isEmpty()) return;
    const HIST_ENTRY* last =
        history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
    if (last && line == last->line) return;
    add_history(line.constData());
    if (m_historyFile.isEmpty() || !m_historyProblem.isEmpty()) return;
    const int e = QFile::exists(QFile::decodeName(m_historyFile))
                      ? append_history(1, m_historyFile.constData())
                      : write_history(m_historyFile.constData());
    if (e != 0)
        m_historyProblem =
            QStringLiteral("History not kept in %1: %2")
                .arg(QFile::decodeName(m_historyFile), QString::fromLocal8Bit(std::strerror(e)));
}

void ReadlineInput::onSignal(int signalNumber) {
    if (signalNumber == SIGINT) {
        // Drops what was typed, as a shell does; during a verb there is nothing to drop, and
        // the verb's transactions end by themselves.
        if (!m_waiting) return;
        rl_callback_sigcleanup();
        std::fputs("^C", rl_outstream);
        rl_crlf();
        rl_replace_line("", 1);
        rl_on_new_line();
        rl_redisplay();
        return;
    }
    m_ended = true;
    if (!m_waiting) return;
    rl_callback_handler_remove();
    rl_crlf();
    m_line.reset();
    m_waiting->quit();
}

} // namespace tamrix
