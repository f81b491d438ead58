// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/Instrument.h"

#include "commands/ReplyWords.h"
#include "link/Link.h"
#include "support/NumberText.h"
#include "support/TextRoutines.h"

namespace tamrix {

bool Instrument::readSystemGroup(QByteArrayView query, int first, int count) {
    // The first group goes unless a transaction still runs: a code an earlier one ended with was
    // its caller's. The second needs the first's query to have succeeded.
    const qint16 status = m_link.Comm_GetStatus();
    if (first == 0 ? status == StatusBusy : status != StatusOk) return true;
    // A failed query leaves the empty text, whose first word already fails to convert.
    const QByteArray words = CompressSpaces(m_link.Comm_Send(query));
    for (int k = 0; k < count; ++k)
        SysParam[first + k] =
            replyNumber(m_dialogs, words, k + 1,
                        QStringLiteral("System parameter %1").arg(SysParams::key(first + k)));
    return false;
}

bool Instrument::ReadSystem() {
    const bool bFailed = readSystemGroup("B?", 0, SysParams::BCount);
    // Kept apart from the return so that a failed B group does not skip this one; an exception
    // from B does.
    const bool cFailed = readSystemGroup("C?", SysParams::BCount, SysParams::CCount);
    return bFailed || cFailed;
}

void Instrument::writeSystemGroup(char letter, int first, int count) {
    QByteArray command(1, letter);
    for (int k = first; k < first + count; ++k)
        command += shortestText(SysParam[k]).toLatin1() + ' ';
    m_link.Comm_Send(command);
}

qint16 Instrument::WriteSystem() {
    writeSystemGroup('B', 0, SysParams::BCount);
    // C is sent only after B succeeded; otherwise the status returned is the one B left.
    if (m_link.Comm_GetStatus() == StatusOk)
        writeSystemGroup('C', SysParams::BCount, SysParams::CCount);
    return m_link.Comm_GetStatus();
}

} // namespace tamrix
