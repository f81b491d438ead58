// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tamrix {

// Films as CSV text: UTF-8, one row per line with CR LF after it, fields separated by commas.
// A field holding a comma, a quote, a line break or blanks at either end is put in quotes, its
// quotes doubled.
namespace FilmCsv {

// A cell a spreadsheet would run as a formula (one that begins with "=", "+", "-" or "@",
// after any "'") is written with a "'" before it, and read back without it; a number such as
// -1.5 is a number, not a formula, and stays as it is. So every text survives the round trip.
QString guarded(const QString& field);
QString unguarded(const QString& field);

// The header row of an export, naming the fields in their order.
QStringList exportFields();

QByteArray write(const QList<QStringList>& rows);

struct Table {
    QList<QStringList> rows;
    QList<int> lines; // line of the file on which each row begins (the first line is 1)
    QString error;    // why the text could not be read; empty when it could
    int errorLine = 0;
};

// Reads CSV text (LF or CR LF line ends, a UTF-8 byte order mark allowed). Empty lines are
// skipped. Text that is not UTF-8, or a quote that is never closed, is an error.
Table read(const QByteArray& bytes);

} // namespace FilmCsv

} // namespace tamrix
