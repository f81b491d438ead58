// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScratchDir.h"
#include "films/store/FilmConnection.h"
#include "films/store/FilmStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QVariantList>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tamrix::fakes {

// Film database files made and read with plain SQL, so each test shows its own fixture.
struct FilmDbFixture {
    ScratchDir dir;

    QString folder() const { return QFileInfo(dir.path(QStringLiteral("x"))).absolutePath(); }

    QString monitor() const { return dir.path(QStringLiteral("Monitor.mdb")); }
    // Three films of two materials (Gold for the first two), for Monitor.mdb.
    static QStringList standardFilms() {
        return {QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381), "
                               "('Al', 2.7, 1.08)"),
                QStringLiteral("INSERT INTO Film VALUES (1, 'AU1', 'Gold', 98, 1.5, 0.25, 125, 3), "
                               "(2, 'AU2', 'Gold', 97, 2, 0, 0, 1), "
                               "(7, 'AL', 'Al', 100, 0.5, 0, 90, 12)")};
    }
    QStringList filmsInFile(const QString& columns = QStringLiteral("FilmNum, FilmName")) const {
        return table(monitor(), QStringLiteral("SELECT ") + columns +
                                    QStringLiteral(" FROM Film ORDER BY rowid"));
    }

    // A new database of ours with these statements run in it.
    QString makeDatabase(const QString& name, const QStringList& sql = {}) const {
        const QString path = dir.path(name);
        EXPECT_EQ(FilmStore::create(path), QString());
        run(path, sql);
        return path;
    }
    static void run(const QString& path, const QStringList& sql, const QVariantList& values = {}) {
        FilmConnection db(path);
        for (const QString& s : sql)
            EXPECT_TRUE(db.run(s, values).has_value()) << qPrintable(s) << qPrintable(db.error());
    }
    // Every row of a query, each a list of its values.
    static QList<QVariantList> rows(const QString& path, const QString& sql,
                                    const QVariantList& values = {}) {
        FilmConnection db(path, true);
        QList<QVariantList> out;
        auto q = db.run(sql, values);
        EXPECT_TRUE(q.has_value()) << qPrintable(sql) << qPrintable(db.error());
        while (q && q->next()) {
            QVariantList row;
            for (int i = 0; i < q->record().count(); ++i) row << q->value(i);
            out << row;
        }
        return out;
    }
    // The same as texts, a row's values joined by "|", an empty value as NULL: easy to compare
    // and to read in a failure.
    static QStringList table(const QString& path, const QString& sql,
                             const QVariantList& values = {}) {
        QStringList out;
        for (const auto& r : rows(path, sql, values)) {
            QStringList fields;
            for (const QVariant& v : r)
                fields << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    static QVariant one(const QString& path, const QString& sql, const QVariantList& values = {}) {
        const auto r = rows(path, sql, values);
        return r.isEmpty() || r[0].isEmpty() ? QVariant() : r[0][0];
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace tamrix::fakes
