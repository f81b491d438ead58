// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace tamrix {

// What the update cycle and the start-up code need of the main window. The window binds these
// to its controls; tests use a plain recorder.
class MainView {
public:
    virtual ~MainView() = default;

    // Start-up and shutdown
    virtual void setBusyCursor(bool busy) = 0;
    virtual void showAndPaint() = 0;
    // Closes every other window of the program, then this one.
    virtual void CloseForms() = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The status bar's account of the link.
    virtual void setLinkState(const QString& text) = 0;

    // Controls that follow the link and the run mode
    virtual void setOnlineControls(bool online) = 0;
    // The film selector and the menu items a run locks.
    virtual void setRunControlsEnabled(bool enabled) = 0;
    virtual void setCommMenuEnabled(bool enabled) = 0;
    virtual void setStartStop(const QString& caption, const QColor& colour) = 0;
    virtual void setShutterCaption(const QString& caption) = 0;
    virtual void setTimerEnabled(bool enabled) = 0;
    virtual bool timerEnabled() const = 0;
    // Runs a tick as soon as the event loop is free, the next ones a full interval after it;
    // nothing when the timer is off by then.
    virtual void tickSoon() = 0;
    // Runs work the tick has asked for once the tick has returned, so that the tick stays short.
    virtual void afterTick(std::function<void()> work) = 0;

    // Film selector; positions are 0-based, -1 when none is selected.
    virtual void clearFilms() = 0;
    virtual void addFilm(const QString& name) = 0;
    virtual int filmCount() const = 0;
    virtual int selectedFilm() const = 0;
    virtual void selectFilm(int index) = 0;

    // Read-out boxes and labels 1..11; sensorView 1..3 checks that View item only.
    virtual void setReadout(int box, const QString& text) = 0;
    // false: the boxes keep their last values, shown plainly as not current (the last reading
    // failed, or the instrument is off line).
    virtual void setReadoutsCurrent(bool current) = 0;
    virtual void setReadoutLabel(int box, const QString& text) = 0;
    // Sensor 1..6's crystal life in percent beside its read-out; none: it has none to tell.
    // It is greyed with the boxes when not current.
    virtual void setCrystalLife(int sensor, std::optional<double> percent) {
        (void)sensor;
        (void)percent;
    }
    virtual void setSensorViewChecked(int sensorView) = 0;
    // Checks View item `graph` (1..4) and unchecks the other chart items.
    virtual void setGraphChecked(int graph) = 0;
};

} // namespace tamrix
