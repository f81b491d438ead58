// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/ProgramInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace tamrix {

class Clock;
class Dialogs;

// The error reporter: procedures announce themselves on entry (Push) and leave (Pop); one that
// fails calls HandleError, which appends a report of the error and the procedure stack to the
// error log and shows the operator what happened. At the end of the program, a stack that is
// not empty is told once.
class CErrHandler {
public:
    CErrHandler(Dialogs& dialogs, const Clock& clock, ProgramInfo program, QString destination);
    ~CErrHandler();
    CErrHandler(const CErrHandler&) = delete;
    CErrHandler& operator=(const CErrHandler&) = delete;

    void Push(const QString& procedure);
    void Pop();
    // The error being handled: its number, its description, the line it came from (0 when the
    // procedure has none) and the port or file it is about. The box does not wait for its OK:
    // the update cycle's reconnect raises errors too.
    void HandleError(qint32 number, const QString& description, qint32 line = 0,
                     const QString& about = {});

    qint16 MaxProcStackItems = 100;
    bool DisplayMsgOnError = true;
    bool IncludeExpandedInfo = true;
    QString Destination; // the error log

    qint16 level() const { return m_level; }
    // The name stored at a stack level; empty for a level outside the stack.
    QString procedureAt(int level) const;
    // The lines one report adds to the error log, without their line ends.
    QStringList report() const;

    // The error log when the settings name none: ERRORS.TXT in the per-user data folder.
    static QString defaultDestination();
    static constexpr int StackSlots = 103;
    static constexpr int MaxStringInLog = 255;

private:
    void nonFatal(const QString& what, bool waits = false);
    void append(const QStringList& lines) const;

    Dialogs& m_dialogs;
    const Clock& m_clock;
    ProgramInfo m_program;
    std::array<QString, StackSlots> m_stack;
    qint16 m_level = 0;
    qint32 m_errNumber = 0, m_errLine = 0;
    QString m_errDescription, m_errProcedure;
    QDateTime m_errTime;
    QString m_title;
};

} // namespace tamrix
