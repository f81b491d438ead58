// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CErrHandler.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "support/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tamrix {

namespace {

// The platform's general date: short date and the time with its seconds.
QString generalDate(const QDateTime& when) {
    const QLocale locale;
    QStringList timeFormat = locale.timeFormat(QLocale::LongFormat).split(QLatin1Char(' '));
    // The long time format names the time zone too, which a general date leaves out.
    timeFormat.removeIf([](const QString& part) {
        // Drops the parts made up only of the letter t, so "h:mm:ss AP t" becomes "h:mm:ss AP". An
        // empty part would also pass the count test, 0 == 0, hence the check before it.
        return !part.isEmpty() && part.count(QLatin1Char('t')) == part.size();
    });
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat.join(QLatin1Char(' ')));
}

} // namespace

// The dialogs and the clock are held by reference and must outlive the handler, whose destructor
// may still open a message box.
CErrHandler::CErrHandler(Dialogs& dialogs, const Clock& clock, ProgramInfo program,
                         QString destination)
    : Destination(std::move(destination)), m_dialogs(dialogs), m_clock(clock),
      m_program(std::move(program)) {}

CErrHandler::~CErrHandler() {
    // A level other than 0 means some Push had no matching Pop; the message names the procedure on
    // top.
    if (m_level != 0)
        nonFatal(QStringLiteral("Error Trace Stack = %1 on Terminate.\nProcedure: %2")
                     .arg(m_level)
                     .arg(procedureAt(m_level)),
                 true); // the program ends: nothing is left to hold up, and a notice would vanish
}

QString CErrHandler::defaultDestination() {
    // Without a data folder from the platform the bare file name is used, which is relative to the
    // current directory.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QStringLiteral("ERRORS.TXT")
                            : QDir(folder).filePath(QStringLiteral("ERRORS.TXT"));
}

// Also gives an empty name at level 0, since the first Push fills slot 1, and at a level that was
// counted but not stored.
QString CErrHandler::procedureAt(int level) const {
    return level >= 0 && level < StackSlots ? m_stack[size_t(level)] : QString();
}

// Tells of a fault in the Push and Pop bookkeeping itself. It only shows the message; nothing goes
// to the error log.
void CErrHandler::nonFatal(const QString& what, bool waits) {
    const QString text = QCoreApplication::translate("CErrHandler", "Non Fatal Error:\n") + what;
    if (waits)
        m_dialogs.messageBox(text, applicationTitle(), MsgButtons::Ok, MsgIcon::Information);
    else
        m_dialogs.notify({text, applicationTitle(), MsgIcon::Information});
}

void CErrHandler::Push(const QString& procedure) {
    ++m_level;
    // Two limits apply: the adjustable maximum and the fixed array size, which still guards the
    // index if the maximum is set higher. By default the 101st nested Push is counted but not
    // stored.
    if (m_level <= MaxProcStackItems && m_level < StackSlots)
        m_stack[size_t(m_level)] = procedure;
    else
        // Not stored, but counted, so that the matching Pop balances it.
        nonFatal(QStringLiteral("Error Stack Overflow."));
}

void CErrHandler::Pop() {
    // Uses the same bounds as Push, so a level that was never stored is only counted down. The
    // slot has to be cleared because report() lists every non-empty slot, whatever the current
    // level.
    if (m_level <= MaxProcStackItems && m_level >= 0 && m_level < StackSlots)
        m_stack[size_t(m_level)].clear();
    --m_level;
    // A Pop too many takes the level to -1; going back to 0 lets the next Push use slot 1 again.
    if (m_level < 0) {
        nonFatal(QStringLiteral("Error Stack Underflow."));
        m_level = 0;
    }
}

// Fills the error fields first because report() reads them, then writes the log, then shows the
// message. The stack is left as it is, so the failing procedure still owes its own Pop.
void CErrHandler::HandleError(qint32 number, const QString& description, qint32 line,
                              const QString& about) {
    m_errNumber = number;
    m_errLine = line;
    m_errDescription = description;
    m_errProcedure = procedureAt(m_level);
    m_errTime = m_clock.now();
    // Taken from the program info once, at the first error, and kept for later ones.
    if (m_title.isEmpty()) m_title = m_program.title;
    append(report());
    // This switch governs only the message; the log entry has been attempted by now either way.
    // The description is filled in last, so a percent sign in it cannot be taken for a place
    // marker.
    if (DisplayMsgOnError)
        m_dialogs.notify({QCoreApplication::translate(
                              "CErrHandler", "The following error has occurred in procedure: \n"
                                             "%1 on line %2\nError (%3) %4")
                              .arg(m_errProcedure)
                              .arg(m_errLine)
                              .arg(m_errNumber)
                              .arg(m_errDescription),
                          m_title, MsgIcon::Critical, about});
}

// Builds the lines from the fields of the latest HandleError and the stack as it stands now. The
// description is cut to MaxStringInLog characters here, while the message shows it whole.
QStringList CErrHandler::report() const {
    QStringList out{
        m_title + QStringLiteral(" Application Error Information"),
        QString(36, QLatin1Char('=')),
        QStringLiteral("Current Time   : ") + generalDate(m_errTime),
        QStringLiteral("Error String   : ") + m_errDescription.left(MaxStringInLog),
        QStringLiteral("Error Number   : ") + QString::number(m_errNumber),
        QStringLiteral("Error Line     : ") + QString::number(m_errLine),
        QStringLiteral("Error Procedure: ") + m_errProcedure,
        QString(),
        QStringLiteral("Procedure Stack"),
        QString(15, QLatin1Char('-')),
    };
    // Each name is indented by two spaces per level: "Load" in slot 3 gives "03", six spaces, then
    // "Load".
    for (int i = 0; i < StackSlots; ++i)
        if (!m_stack[size_t(i)].isEmpty())
            out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) +
                       QString(2 * i, QLatin1Char(' ')) + m_stack[size_t(i)];
    out << QString();
    if (IncludeExpandedInfo) {
        out << QString() << QStringLiteral("Additional Information")
            << QString(22, QLatin1Char('-'))
            << QStringLiteral("Current Directory: ") + QDir::toNativeSeparators(QDir::currentPath())
            << QStringLiteral("App Title: ") + m_program.title
            << QStringLiteral("App CompanyName: ") + m_program.companyName
            << QStringLiteral("App Major: ") + QString::number(m_program.major)
            << QStringLiteral("App Minor: ") + QString::number(m_program.minor)
            << QStringLiteral("App Revision: ") + QString::number(m_program.revision)
            << QStringLiteral("App Path: ") + QDir::toNativeSeparators(m_program.path)
            << QStringLiteral("App ProductName: ") + m_program.productName;
    }
    return out;
}

void CErrHandler::append(const QStringList& lines) const {
    // The default place is the program's own folder in the user's data folder, made when the
    // first report comes; a folder the settings name is never made.
    if (Destination == defaultDestination()) QDir().mkpath(QFileInfo(Destination).absolutePath());
    // A report that cannot be written is lost, a FIFO or device named for it is not written to
    // (nor waited on), and the message is shown all the same.
    const RegularFile file = RegularFile::open(Destination, O_WRONLY | O_APPEND | O_CREAT);
    if (!file.isOpen()) return;
    QByteArray bytes;
    // The log is Latin-1 with CR LF line ends, so characters outside Latin-1 are not preserved.
    // The whole report is gathered in one buffer before anything is written.
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    qsizetype done = 0;
    // A write may take only part of the buffer, so the loop goes on from the bytes already done.
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.fd(), bytes.constData() + done, size_t(bytes.size() - done));
        // A signal that interrupts the write before any byte went out is no failure; the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        // Any other error, or a write that takes nothing, ends the attempt without a word to the
        // caller; what was written so far stays in the log.
        if (n <= 0) return;
        done += n;
    }
}

} // namespace tamrix
