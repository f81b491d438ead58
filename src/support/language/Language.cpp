// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/language/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QTranslator>

namespace tamrix {

namespace {

QString g_installed = QStringLiteral("en");
// The program's and Qt's translators installed last, removed when another language comes.
QList<QTranslator*> g_translators;

QString baseCode(const QString& code) {
    return QLocale(code).name().section(QLatin1Char('_'), 0, 0);
}

// The first of the system's languages the program speaks; English is one of them, so a
// system that prefers English to German gets English even with German further down its list.
QString systemLanguage() {
    for (const QString& ui : QLocale::system().uiLanguages()) {
        const QString code = baseCode(QString(ui).replace(QLatin1Char('-'), QLatin1Char('_')));
        if (programLanguages().contains(code)) return code;
    }
    return QStringLiteral("en");
}

} // namespace

const QStringList& programLanguages() {
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("de"),
                                   QStringLiteral("ja")};
    return codes;
}

bool isProgramLanguage(const QString& code) {
    // QLocale takes anything; only a code that names the language itself counts.
    const QString base = code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    return !base.isEmpty() && programLanguages().contains(base) && baseCode(code) == base;
}

QString installTranslations(QCoreApplication& app, const QString& code) {
    const QString language = code.isEmpty() ? systemLanguage() : baseCode(code);
    g_installed = QStringLiteral("en");
    for (QTranslator* t : std::as_const(g_translators)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    g_translators.clear();
    if (language == QLatin1String("en")) return g_installed;

    auto* own = new QTranslator(&app);
    if (!own->load(QStringLiteral(":/i18n/tamrix_%1.qm").arg(language))) {
        delete own;
        return g_installed;
    }
    QCoreApplication::installTranslator(own);
    g_translators << own;
    // Qt's own texts (the buttons of message boxes, the file dialog) in the same language.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        g_translators << qt;
    } else
        delete qt;
    g_installed = language;
    return g_installed;
}

QString installedLanguage() {
    return g_installed;
}

QString installedLanguageName() {
    if (g_installed == QLatin1String("en")) return QStringLiteral("English");
    return QLocale(g_installed).nativeLanguageName();
}

} // namespace tamrix
