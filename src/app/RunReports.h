// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"
#include "monitor/core/ReportSettings.h"
#include "report/core/ReportMaker.h"

#include <QString>
#include <functional>

class QLabel;
class QMainWindow;
class QPrinter;
class QWidget;

namespace tamrix {

class Dialogs;

// Where a report is printed: the program asks with the print dialog, a test prints to a file.
class ReportPrinters {
public:
    virtual ~ReportPrinters() = default;
    // Sets `printer` up; false when the operator cancels.
    virtual bool choose(QPrinter& printer, QWidget* owner) = 0;
};

// The window's run reports: one at each STOP while [Report] Auto is 1, and one of any run the
// run browser asks for. They are made by the console in a process of their own; the status bar
// says where each went, or why it did not.
class RunReports {
public:
    struct Parts {
        QMainWindow& window;
        Dialogs& dialogs;
        const ReportSettings& settings;
        std::function<QString()> archive;   // the run archive's path
        QString console;                    // the console that draws them
        ReportPrinters* printers = nullptr; // none: the print dialog
    };
    explicit RunReports(const Parts& parts);

    // The recorder closed `run`: a report of it when STOP ended it and Auto is 1.
    void runClosed(qint64 run, RunEndReason reason);
    // The report of `run` into a file the operator names, `reference` (or 0) overlaid.
    void reportOf(const RunInfo& run, qint64 reference, QWidget* owner);

    // The same report printed, drawn in the window's process (a printer is not a file the
    // console could be handed); what fails is told in a box.
    void print(const RunInfo& run, qint64 reference, QWidget* owner);

    ReportMaker& maker() { return m_maker; }
    // What the status bar says of the reports; empty before the first.
    QString shown() const;

private:
    void show(const QString& text, const QString& path = {});

    Parts m_p;
    ReportMaker m_maker;
    static constexpr int MaxWidth = 480; // of the status bar's text, in pixels
    QLabel* m_label;                     // owned by the status bar
    QString m_text;
};

} // namespace tamrix
