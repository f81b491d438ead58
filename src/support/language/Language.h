// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tamrix {

// The languages the windows can speak, by code: English (the texts in the source) first.
const QStringList& programLanguages();

// Whether `code` names one of them ("de", "ja", "en"; a region is allowed: "de_AT").
bool isProgramLanguage(const QString& code);

// Installs the program's and Qt's own translations into `app`, for `code` or, when it is
// empty, for the first of the system's user-interface languages the program speaks; any
// other language gives the English texts. Returns the code of the language installed ("en"
// for English). Numbers and dates are left to the system locale.
QString installTranslations(QCoreApplication& app, const QString& code = QString());

// The code of the language installed last ("de", "ja", "en").
QString installedLanguage();

// The language installed last, in its own words ("Deutsch", "日本語", "English").
QString installedLanguageName();

} // namespace tamrix
