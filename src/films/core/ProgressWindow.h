// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace tamrix {

// The progress window of long instrument operations, as its callers see it.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;

    // Busy pointer on, bar at 0, the text shown; returns without waiting.
    virtual void ProgressShow(const QString& text) = 0;
    // 0..100 sets the bar; anything else is ignored.
    virtual void Progress(qint16 percent) = 0;
    // Pointer as it was before ProgressShow; the window closes.
    virtual void ProgressHide() = 0;
    // ProgressShow with a Cancel button; cancelled() tells whether it was pressed since.
    virtual void ProgressShowCancellable(const QString& text) { ProgressShow(text); }
    virtual bool cancelled() const { return false; }

    // Percent of item i of n: i * 100 / n in single precision, halves to even.
    static qint16 percentOf(int i, int n);
};

} // namespace tamrix
