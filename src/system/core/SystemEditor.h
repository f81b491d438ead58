// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/core/Spinner.h"

#include <QString>
#include <array>

namespace tamrix {

class Dialogs;
class Instrument;

// The system parameter window without its widgets: the spinners and option buttons that show
// the program's copy of the instrument's system parameters, the rules that keep them in their
// ranges, and Save. The window binds controls to it and shows its state after every call.
//
// A parameter that a spinner without a fall-back value cannot show (Max Rate, the two
// thicknesses) is held: its box shows the parameter as it is and Save keeps it, until the
// operator moves that spinner.
class SystemEditor {
public:
    static constexpr int ParamCount = 7; // spnSysParam 0..6
    static constexpr int Crystals = 6;   // spnXTool 1..6
    enum Option { SimMode, FreqDisp, RateRes, EtchMode, OptionCount };

    SystemEditor(Instrument& cmds, Dialogs& dialogs);

    // Scales as designed, then every control from SysParam.
    void InitForm();
    void InitDisplays();

    // The operator's changes. A spinner's value outside its limits is not taken, except that
    // a held spinner may step from its own position towards its limits (landing on them).
    void setSysParam(int index, int value);
    // A value typed into a text box, in the parameter's units; false when the spinner cannot
    // take it (the box then shows the spinner again). A thickness chooses its range first.
    bool typeSysParam(int index, double x);
    void setXTool(int crystal, int value);
    bool typeXTool(int crystal, double x);
    void setRateFilt(int value);
    bool typeRateFilt(double x);
    void setOption(Option option, int button);

    // Copies the controls into SysParam and writes it to the instrument; the link status code
    // tells how that went.
    void cmdSave_Click();
    // Shows SysParam again; the instrument is not asked.
    void cmdRead_Click() { InitDisplays(); }

    const Spinner& spnSysParam(int index) const { return m_param.at(size_t(index)); }
    const Spinner& spnXTool(int crystal) const { return m_tool.at(size_t(crystal)); }
    const Spinner& spnRateFilt() const { return m_filter; }
    qint16 SpinScale(int index) const { return m_scale.at(size_t(index)); }
    // The button chosen: 0 or 1.
    int option(Option option) const { return m_option.at(size_t(option)); }
    // What txtSysParam (index) shows: the value divided by its scale, or the held parameter.
    QString txtSysParam(int index) const;

    // The SysParam entry each control stands for.
    static int paramOf(int index);
    static int toolOf(int crystal);
    static int paramOf(Option option);

private:
    struct Range {
        qint16 scale;
        int max;
    };
    static constexpr Range Fine{1000, 10000};
    static constexpr Range Coarse{100, 9999};

    // The window's own change of a spinner of the array; runs the change rules when the value
    // moved, as the operator's change does.
    void changeSysParam(int index, int value);
    void spnSysParam_Change(int index);
    void checkFrequencies(int index);
    void useRange(int index, Range range);
    // The range a thickness x (parameter units) is shown in, from the one it is in now.
    Range rangeFor(int index, double x) const;
    // Shows v on a spinner outside the array when it fits, else `fallBack`.
    static void load(Spinner& s, double v, int fallBack);
    static void hold(Spinner& s, double v);
    static bool stepsTowards(const Spinner& s, int value);

    Instrument& m_cmds;
    Dialogs& m_dialogs;
    std::array<qint16, ParamCount> m_scale{};
    std::array<Spinner, ParamCount> m_param;
    std::array<Spinner, Crystals + 1> m_tool; // 1..6
    Spinner m_filter;
    std::array<int, OptionCount> m_option{};
    // Set while InitDisplays fills the spinners: the frequencies are compared once both are in.
    bool m_loading = false;
};

} // namespace tamrix
