// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/Instrument.h"

#include "commands/FilmText.h"
#include "commands/ReplyWords.h"
#include "films/core/FilmRules.h"
#include "link/Link.h"
#include "platform/Dialogs.h"
#include "support/TextRoutines.h"

namespace tamrix {

void Instrument::SelectFilm(qint16 n) {
    if (m_link.Comm_GetStatus() != StatusOk) return;
    m_link.Comm_Send("D" + QByteArray::number(n));
    m_selectedFilm = n;
}

bool Instrument::ReadFilm(qint16 filmNo, qint16 slot, QString* why) {
    // Bad numbers throw here, before anything is sent or stored.
    FilmRecord& film = m_films[slot];
    const QByteArray command = "A" + filmCharacter(filmNo) + "?";
    Dialogs& dialogs = m_dialogs;
    const Link& link = m_link;
    const auto fail = [&dialogs, &link, why](const QString& what, const QString& reason) {
        if (why) {
            *why = reason;
            return true;
        }
        // A link stopped for the program's close fails every read, and the update cycle reads
        // films too (a film change, the list after STOP): told without waiting.
        if (!link.sendingStopped())
            dialogs.notify({QStringLiteral("Get Film Error: ") + what, applicationTitle(),
                            MsgIcon::None, link.where()});
        return true;
    };
    // Only a transaction that still runs makes the link busy; a code an earlier one ended with
    // was told to its caller, and this read may well succeed.
    if (m_link.Comm_GetStatus() == StatusBusy)
        return fail(QStringLiteral("Busy"), QStringLiteral("the link was busy"));
    const QByteArray reply = m_link.Comm_Send(command);
    // Empty after a timeout or a refusal; a name alone carries no values either.
    if (reply.size() <= FilmNameLength) {
        const qint16 status = m_link.Comm_GetStatus();
        return fail(QString::fromLatin1(reply),
                    status != StatusOk ? Comm_StatusText(status)
                                       : QStringLiteral("the reply \"%1\" holds no values")
                                             .arg(QString::fromLatin1(reply)));
    }

    film.FilmName = QString::fromLatin1(reply.left(FilmNameLength));
    QByteArray rest = CompressSpaces(reply.mid(FilmNameLength));
    if (rest.startsWith(' ')) rest.remove(0, 1);
    film.FilmNum = filmNo;
    const std::pair<double*, const char*> fields[] = {
        {&film.Density, "Density"},     {&film.Tooling, "Tooling"},   {&film.ZFactor, "ZFactor"},
        {&film.EndThick, "EndThick"},   {&film.ThickSet, "ThickSet"}, {&film.TimeSet, "TimeSet"},
        {&film.SensorAvg, "SensorAvg"},
    };
    int k = 0;
    for (const auto& [field, name] : fields)
        *field = replyNumber(dialogs, rest, ++k,
                             QStringLiteral("Film %1 %2").arg(filmNo).arg(QLatin1String(name)));
    return false;
}

qint16 Instrument::WriteFilm(qint16 slot) {
    const FilmRecord& film = m_films[slot];
    return sendForStatus("A" + filmCharacter(slot) + filmText(film));
}

} // namespace tamrix
