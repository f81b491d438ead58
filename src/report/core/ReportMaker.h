// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <deque>
#include <memory>

namespace tamrix {

// Makes run reports without holding up the window: each is drawn by `tamrix-console report` in
// a process of its own, with its own read-only connection to the archive. The plots are
// QCustomPlot widgets, which Qt lets only a process's GUI thread create, so a thread of the
// window's process could not draw them. Requests wait their turn; each ends in made() or
// failed(), on the thread the maker lives in.
class ReportMaker : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString archive;
        qint64 run = 0;
        QString folder;       // the report gets its default name in this folder...
        QString file;         // ...unless a file is named
        qint64 reference = 0; // a run overlaid on the plots, or 0
        QString language;     // the report's texts in this language ("de"); empty: English
    };

    // A report that takes longer is given up.
    static constexpr int DefaultTimeoutMs = 60000;

    explicit ReportMaker(QString consoleProgram, QObject* parent = nullptr,
                         int timeoutMs = DefaultTimeoutMs);
    ~ReportMaker() override;

    void make(const Request& request);
    bool busy() const { return m_process != nullptr; }

signals:
    void made(qint64 run, const QString& pdfPath);
    // What to tell the operator: "The report of run 12 could not be made: ...".
    void failed(qint64 run, const QString& message);

private:
    void startNext();
    void finish(int exitCode, QProcess::ExitStatus status);
    void fail(const QString& why);

    QString m_console;
    std::deque<Request> m_queue;
    std::unique_ptr<QProcess> m_process;
    Request m_current;
    int m_timeoutMs;
    int m_timer = 0;

protected:
    void timerEvent(QTimerEvent* e) override;
};

} // namespace tamrix
