// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/core/ReportData.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class QPrinter;

namespace tamrix {

struct ReportLook {
    QDateTime madeAt = QDateTime::currentDateTime();
    QString programVersion;
    QLocale locale;
    bool letter = usesLetter(); // else A4
    static bool usesLetter();
};

// Writes the report of `data` as a PDF of one or two pages to `pdfPath`: the file appears
// whole or not at all. Needs a QApplication (the plots are widgets). Empty on success, else
// why it could not be written.
QString writeRunReport(const ReportData& data, const QString& pdfPath, const ReportLook& look);
// The same pages printed on `printer`, as its dialog set it up. Empty on success, else why not.
QString printRunReport(const ReportData& data, QPrinter& printer, const ReportLook& look);

} // namespace tamrix
