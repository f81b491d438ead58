// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateFile.h"

#include "SimInstrument.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tamrix::sim {

namespace {

// Converts the instrument's films and parameters to JSON and back, and guards the file that holds
// them. load() changes the instrument only after parse() has accepted the whole file, so a bad
// entry never leaves it half restored. A file that cannot be used is renamed; if that fails,
// m_writable turns false and save() leaves the path alone for the rest of the run. serialize() and
// parse() must agree on keys, counts and order, so a change to one needs the same change in the
// other.
const QString Kind = QStringLiteral("tamrix-sim state");

QJsonArray numbers(const double* v, int count) {
    QJsonArray a;
    for (int i = 0; i < count; ++i) a.append(v[i]);
    return a;
}

// A wrong count fails before anything is written, but a wrong element fails midway, with the
// earlier ones already stored. Use `out` only after true.
bool readNumbers(const QJsonValue& value, double* out, int count) {
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!a[i].isDouble()) return false;
        out[i] = a[i].toDouble();
    }
    return true;
}

// Tries .damaged, then .damaged-2, .damaged-3 and so on. QFile::rename() does not overwrite, so a
// name already taken would make the move fail.
QString freeAsideName(const QString& path) {
    QString name = path + QStringLiteral(".damaged");
    for (int k = 2; QFile::exists(name); ++k) name = path + QStringLiteral(".damaged-%1").arg(k);
    return name;
}

} // namespace

QByteArray StateFile::serialize(const StoredState& state) {
    QJsonArray films;
    for (const SimFilm& f : state.films) {
        films.append(QJsonObject{{"name", QString::fromLatin1(f.name)},
                                 {"values", numbers(f.values.data(), SimFilm::ValueCount)}});
    }
    // Both groups lie in one array, the B values first and the C values right behind them; parse()
    // fills it by the same offsets.
    const double* p = state.params.values.data();
    const QJsonObject root{{"kind", Kind},
                           {"films", films},
                           {"B", numbers(p, SimParams::BCount)},
                           {"C", numbers(p + SimParams::BCount, SimParams::CCount)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<StoredState> StateFile::parse(const QByteArray& bytes, QString* reason) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (doc.isNull()) {
        *reason = QStringLiteral("not JSON: %1 at byte %2").arg(err.errorString()).arg(err.offset);
        return std::nullopt;
    }
    // Gives an empty object when the top level is an array, which the check of the kind then
    // refuses.
    const QJsonObject root = doc.object();
    if (root.value("kind").toString() != Kind) {
        *reason = QStringLiteral("not a simulator state file");
        return std::nullopt;
    }
    StoredState state;
    double* p = state.params.values.data();
    if (!readNumbers(root.value("B"), p, SimParams::BCount) ||
        !readNumbers(root.value("C"), p + SimParams::BCount, SimParams::CCount)) {
        *reason = QStringLiteral("the system parameters are incomplete");
        return std::nullopt;
    }
    const QJsonArray films = root.value("films").toArray();
    // The count must match exactly, because a film's number is not stored: its place in the array
    // is its position in the instrument.
    if (films.size() != SimInstrument::FilmSlots) {
        *reason = QStringLiteral("it holds %1 films instead of %2")
                      .arg(films.size())
                      .arg(SimInstrument::FilmSlots);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < films.size(); ++i) {
        const QJsonObject o = films[i].toObject();
        SimFilm f;
        const QString name = o.value("name").toString();
        f.name = name.toLatin1();
        // toLatin1() cannot keep characters outside Latin-1, so the name is converted back and
        // compared. One holding a Greek letter has the right length but comes back different, and
        // is refused.
        const bool nameOk =
            name.size() == SimFilm::NameLength && QString::fromLatin1(f.name) == name;
        if (!nameOk || !readNumbers(o.value("values"), f.values.data(), SimFilm::ValueCount)) {
            *reason = QStringLiteral("film %1 is damaged").arg(i + 1);
            return std::nullopt;
        }
        state.films.push_back(f);
    }
    return state;
}

QString StateFile::load(SimInstrument& instrument) {
    const QFileInfo info(m_path);
    // A link whose target is missing does not count as a missing file. It goes on to the next
    // check, which turns saving off.
    if (!info.exists() && !info.isSymLink()) return {};
    // A device or a pipe is nobody's state file: opening it could block or never end, and
    // moving it aside would take it from whoever owns it.
    if (!info.isFile()) {
        m_writable = false;
        return QStringLiteral("state file %1 is not a regular file; starting from defaults, and "
                              "changes are not saved in this run")
            .arg(m_path);
    }
    QFile file(m_path);
    QString reason;
    std::optional<StoredState> state;
    // Exactly MaxSize (1048576) bytes are still accepted. The read has its own limit, in case the
    // file grows after its size was asked.
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (file.size() > MaxSize)
        reason = QStringLiteral("it holds %1 bytes, more than a state file can").arg(file.size());
    else
        state = parse(file.read(MaxSize + 1), &reason);
    file.close();
    if (state) {
        instrument.restore(state->films, state->params);
        return {};
    }
    QString message = QStringLiteral("state file %1 cannot be used (%2); starting from defaults")
                          .arg(m_path, reason);
    const QString aside = freeAsideName(m_path);
    // After a successful move the path is free and saving stays on. Otherwise the next save would
    // overwrite the only copy of the damaged file.
    if (QFile::rename(m_path, aside)) {
        message += QStringLiteral(". The file was moved to %1 and a new one is written on the "
                                  "next change.")
                       .arg(aside);
    } else {
        m_writable = false;
        message += QStringLiteral(". It could not be moved aside, so it is left untouched and "
                                  "changes are not saved in this run.");
    }
    return message;
}

bool StateFile::save(const SimInstrument& instrument, QString* error) const {
    // Reports success, since load() has already told the operator; false would bring a complaint
    // at every change.
    if (!m_writable) return true;
    QSaveFile out(m_path);
    const QByteArray bytes = serialize({instrument.films(), instrument.params()});
    // The steps run in order and stop at the first failure, a short write included. Until commit()
    // succeeds, the previous file stays in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = QStringLiteral("cannot write state file %1: %2").arg(m_path, out.errorString());
        return false;
    }
    return true;
}

} // namespace tamrix::sim
