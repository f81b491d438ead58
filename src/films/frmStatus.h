// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "films/core/ProgressWindow.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QPushButton;

namespace Ui {
class frmStatus;
}

namespace tamrix {

class EventPump;

// The small "Loading" window shown while films are read or moved. It sits above the window
// that owns it and does not block it.
class frmStatus : public QWidget, public ProgressWindow {
    Q_OBJECT
public:
    frmStatus(EventPump& pump, QWidget* owner = nullptr);
    ~frmStatus() override;

    // The owner keeps the window above itself and deletes it with itself.
    void setOwner(QWidget* owner) { setParent(owner, windowFlags()); }

    void ProgressShow(const QString& text) override;
    void Progress(qint16 percent) override;
    void ProgressHide() override;
    void ProgressShowCancellable(const QString& text) override;
    bool cancelled() const override { return m_cancelled; }

    // The bar repaints at most this often; a step in between shows when the time is up.
    static constexpr int PaintIntervalMs = 40;

private:
    void showPercent(int percent);

    std::unique_ptr<Ui::frmStatus> ui;
    EventPump& m_pump;
    QElapsedTimer m_shown; // since the bar last changed
    QTimer m_pendingStep;  // shows m_pending once the interval is up
    int m_pending = 0;
    bool m_busyPointer = false; // whether ProgressShow pushed the busy pointer
    QPushButton* m_cancel;      // shown only for work that may be cancelled
    bool m_cancelled = false;
};

} // namespace tamrix
