// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/transfer/FilmCsv.h"

#include "films/store/FilmColumns.h"
#include "support/NumberText.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace tamrix::FilmCsv {

namespace {

QString quoted(const QString& field) {
    const bool plain = !field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
                       !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')) &&
                       field.trimmed() == field;
    if (plain) return field;
    QString out = field;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A spreadsheet runs a cell that begins with one of these as a formula.
bool startsFormula(const QString& field) {
    // Leading apostrophes are skipped so that a text such as '=A1 is guarded too: it is written as
    // ''=A1, and unguarded takes off one apostrophe, which gives '=A1 back.
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char('\'')) ++i;
    return i < field.size() && QStringView(u"=+-@").contains(field[i]);
}

} // namespace

QString guarded(const QString& field) {
    if (!startsFormula(field) || strictNumber(field.toLatin1())) return field;
    return QLatin1Char('\'') + field;
}

QString unguarded(const QString& field) {
    // Both tests are needed: 'abc keeps its apostrophe, because guarded would not have put one
    // there.
    if (field.startsWith(QLatin1Char('\'')) && startsFormula(field)) return field.mid(1);
    return field;
}

QStringList exportFields() {
    return {col::FilmNum, col::FilmName, col::Material, col::Density, col::Tooling,
            col::ZFactor, col::EndThick, col::ThickSet, col::TimeSet, col::SensorAvg};
}

QByteArray write(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        // Guarding comes before quoting, so the added apostrophe lies inside the quotes; read
        // undoes the two in the reverse order.
        for (const QString& f : row) fields << quoted(guarded(f));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

Table read(const QByteArray& bytes) {
    Table t;
    // Stateless makes a character cut off at the end of the bytes an error, instead of being held
    // back for a next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError()) {
        t.error = QCoreApplication::translate("FilmCsv", "the file is not UTF-8 text");
        return t;
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    int line = 1, rowLine = 1;
    QStringList row;
    QString field;
    // inQuotes holds between the quotes, quotedField from the opening quote to the end of the
    // field, and any once the line has shown a comma, a quote or text.
    bool quotedField = false, inQuotes = false, any = false;
    const auto endField = [&] {
        row << unguarded(field);
        field.clear();
        quotedField = false;
    };
    const auto endRow = [&] {
        endField();
        // A line with nothing on it is no row.
        if (any) {
            t.rows << row;
            t.lines << rowLine;
        }
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one; the second is skipped so that it
                // does not close the field.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // Counting just the LF makes a CR LF inside quotes one line.
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRow();
            rowLine = ++line;
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !quotedField) {
            inQuotes = quotedField = any = true;
        } else if (quotedField) {
            // Even a blank between the closing quote and the comma ends up here. Rows read so far
            // stay in the table, so callers must look at error first.
            t.error =
                QCoreApplication::translate("FilmCsv", "text after the closing quote of a field");
            t.errorLine = line;
            return t;
        } else {
            field += c;
            any = true;
        }
    }
    if (inQuotes) {
        t.error = QCoreApplication::translate("FilmCsv", "a quote that is never closed");
        // An open quote swallows the rest of the text, so the line where its row began is more use
        // than the last one.
        t.errorLine = rowLine;
        return t;
    }
    // The last line may lack a line end; after a final line break this finds an empty row, which
    // is dropped.
    endRow();
    return t;
}

} // namespace tamrix::FilmCsv
