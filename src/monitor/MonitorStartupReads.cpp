// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/MonitorController.h"

#include "commands/Instrument.h"
#include "films/core/ProgressWindow.h"
#include "link/Link.h"
#include "monitor/MainView.h"
#include "platform/Dialogs.h"
#include <QCoreApplication>

namespace tamrix {

namespace {

// Holds the place of a film that could not be read: the list's rows are the film numbers.
// Taken when shown, once the language is installed.
QString UnreadFilm() {
    return QCoreApplication::translate("MonitorStartupReads", "(not read)");
}

bool unanswered(qint16 status) {
    return status == StatusTimeout || status == StatusLost;
}

} // namespace

QString MonitorController::readListFilm(int i, bool* gone) {
    Instrument& cmds = m_parts.cmds;
    QString why;
    int silent = 0;
    // One spoilt or late reply among a hundred is no reason to lose the film: it is asked
    // once more.
    for (int attempt = 0; attempt < 2 && !closing(); ++attempt) {
        try {
            if (!cmds.ReadFilm(qint16(i), qint16(i), &why)) return {};
            if (unanswered(m_parts.link.Comm_GetStatus())) ++silent;
        } catch (const ReplyConversionError& e) {
            why =
                QCoreApplication::translate(
                    "MonitorStartupReads", "a value in the instrument's reply is not a number (%1)")
                    .arg(QString::fromUtf8(e.what()));
        }
    }
    *gone = silent == 2;
    return why.isEmpty() ? QCoreApplication::translate("MonitorStartupReads", "no reply") : why;
}

void MonitorController::readFilmList() {
    ProgressWindow& progress = m_parts.progress;
    progress.ProgressShow(
        QCoreApplication::translate("MonitorStartupReads", "Reading Tamrix Films"));
    const int n = m_parts.link.Comm_GetFilmCount();
    QStringList unread;
    bool gone = false;
    for (int i = 1; i <= n && !gone; ++i) {
        progress.Progress(ProgressWindow::percentOf(i, n));
        const QString why = readListFilm(i, &gone);
        if (closing()) break;
        if (why.isEmpty()) {
            m_view.addFilm(m_parts.cmds.films()[i].FilmName);
            continue;
        }
        unread << QCoreApplication::translate("MonitorStartupReads", "film %1: %2").arg(i).arg(why);
        // An instrument that went away would cost two reply limits a film: the list ends.
        if (!gone) m_view.addFilm(UnreadFilm());
    }
    progress.ProgressHide();
    if (unread.isEmpty() || closing()) return;
    // Start-up must not wait for an answer: told without waiting.
    QString text =
        QCoreApplication::translate("MonitorStartupReads",
                                    "%1 of the instrument's %2 films could not be read:\n%3")
            .arg(unread.size())
            .arg(n)
            .arg(unread.join(QLatin1Char('\n')));
    text += gone ? QCoreApplication::translate(
                       "MonitorStartupReads",
                       "\nThe instrument stopped answering; the film list ends before "
                       "that film.")
                 : QCoreApplication::translate("MonitorStartupReads",
                                               "\nThe film list shows them as %1.")
                       .arg(UnreadFilm());
    m_parts.dialogs.notify({text, applicationTitle(), MsgIcon::Exclamation, m_parts.link.where()});
}

void MonitorController::readSystemParameters() {
    for (int attempt = 0;; ++attempt) {
        try {
            m_parts.cmds.ReadSystem();
            return;
        } catch (const ReplyConversionError& e) {
            if (closing()) return;
            // A spoilt or late reply is asked once more, like a film's.
            if (attempt == 0) continue;
            // A query that timed out or was refused has no values at all; say why.
            const qint16 status = m_parts.link.Comm_GetStatus();
            reportUnreadable(
                status != StatusOk
                    ? QCoreApplication::translate("MonitorStartupReads",
                                                  "The system parameters could not be read: %1.")
                          .arg(Comm_StatusText(status))
                    : QCoreApplication::translate(
                          "MonitorStartupReads",
                          "The system parameters could not all be read: a "
                          "value in the instrument's reply is not a number."),
                e);
            return;
        }
    }
}

} // namespace tamrix
