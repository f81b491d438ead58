// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/core/SystemEditor.h"

#include "commands/Instrument.h"
#include "platform/Dialogs.h"
#include "support/NumberText.h"

#include <QCoreApplication>
#include <cmath>

namespace tamrix {

namespace {

// A spinner can hold nothing beyond this; a parameter further out is held at it.
constexpr double FarOut = 1e9;

} // namespace

// The scales are 0 until InitForm sets them, and txtSysParam divides by them, so InitForm has to
// run before any state is shown.
SystemEditor::SystemEditor(Instrument& cmds, Dialogs& dialogs) : m_cmds(cmds), m_dialogs(dialogs) {
    // Limits and values as the window is designed; the thickness spinners start in the fine
    // range.
    m_param = {Spinner{10, 200, 25},   Spinner{40, 60, 50},    Spinner{40, 61, 60},
               Spinner{-99, 9990, 0},  Spinner{-99, 9990, 10}, Spinner{0, Fine.max, 0},
               Spinner{0, Fine.max, 0}};
    for (int k = 1; k <= Crystals; ++k) m_tool[size_t(k)] = Spinner{10, 399, 100};
    m_filter = Spinner{1, 20, 4};
}

// The order of the table is the order of the spinners; index must be 0 to 6.
int SystemEditor::paramOf(int index) {
    static constexpr int params[ParamCount] = {
        SysParams::Timebase, SysParams::FreqMin,  SysParams::FreqMax, SysParams::RateMin,
        SysParams::RateMax,  SysParams::ThickMin, SysParams::ThickMax};
    return params[index];
}

int SystemEditor::toolOf(int crystal) {
    // Relies on the tool entries following one another in SysParams, and on crystals counting from
    // 1.
    return SysParams::Tool1 + crystal - 1;
}

int SystemEditor::paramOf(Option option) {
    static constexpr int params[OptionCount] = {SysParams::Simulate, SysParams::Display,
                                                SysParams::Resolution, SysParams::Etch};
    return params[option];
}

void SystemEditor::InitForm() {
    // A spinner holds its parameter times its scale, so that whole steps stand for fractions: 5.0
    // at scale 10 is 50.
    m_scale = {100, 10, 10, 1, 1, Fine.scale, Fine.scale};
    InitDisplays();
}

void SystemEditor::InitDisplays() {
    const SysParams& p = m_cmds.SysParam;
    m_loading = true;
    // What each of spinners 0 to 3 shows when its parameter does not fit; 4 has none.
    static constexpr int fallBack[] = {25, 50, 60, 0};
    for (int i = 0; i <= 4; ++i) {
        const double v = m_scale[size_t(i)] * p[paramOf(i)];
        Spinner& s = m_param[size_t(i)];
        if (s.fits(v))
            changeSysParam(i, toInt16(v));
        else if (i < 4)
            changeSysParam(i, fallBack[i]);
        else
            hold(s, v);
    }
    for (int i = 5; i <= 6; ++i) {
        const double x = p[paramOf(i)];
        // The range goes first because it sets the scale and the limit used below: 2.5 opens fine
        // as 2500, 25 opens coarse as 2500. 100 also opens coarse, but its 10000 is past 9999, so
        // it is held.
        useRange(i, rangeFor(i, x));
        const double v = x * m_scale[size_t(i)];
        if (m_param[size_t(i)].fits(v))
            changeSysParam(i, toInt16(v));
        else
            hold(m_param[size_t(i)], v);
    }
    for (int k = 1; k <= Crystals; ++k) load(m_tool[size_t(k)], p[toolOf(k)], 100);
    load(m_filter, p[SysParams::Filter], 4);
    for (int o = 0; o < OptionCount; ++o)
        m_option[size_t(o)] = toInt16(p[paramOf(Option(o))]) != 0 ? 1 : 0;
    m_loading = false;
    // Compared once both are in: on the way, one of them is still the previous value.
    checkFrequencies(2);
}

void SystemEditor::load(Spinner& s, double v, int fallBack) {
    // The test is made on the double, before it is narrowed; NaN fails both comparisons and so
    // gives the fall-back.
    s.value = s.fits(v) ? toInt16(v) : fallBack;
}

void SystemEditor::hold(Spinner& s, double v) {
    // Clamped before rounding so that the result fits an int. NaN would pass through std::clamp,
    // so it becomes 0 first.
    s.value = int(std::lround(std::isnan(v) ? 0 : std::clamp(v, -FarOut, FarOut)));
    s.held = true;
}

SystemEditor::Range SystemEditor::rangeFor(int index, double x) const {
    const Spinner& s = m_param[size_t(index)];
    // The parameter itself, not its spinner value, meets the upper limit: any thickness from 10
    // up to that limit opens in the coarse range.
    if (x >= 10 && x <= s.max) return Coarse;
    if (s.fits(x)) return Fine;
    // Neither range suits x (negative, NaN or too large), so the spinner stays in the range it is
    // in.
    return Range{m_scale[size_t(index)], s.max};
}

void SystemEditor::useRange(int index, Range range) {
    // Leaves the value alone: the caller must follow with one in the new scale, or the thickness
    // shown changes tenfold.
    m_scale[size_t(index)] = range.scale;
    m_param[size_t(index)].max = range.max;
}

void SystemEditor::changeSysParam(int index, int value) {
    Spinner& s = m_param[size_t(index)];
    // Cleared even when the value turns out the same, so that the box and Save go back to the
    // spinner's number.
    s.held = false;
    if (s.value == value) return;
    s.value = value;
    spnSysParam_Change(index);
}

void SystemEditor::spnSysParam_Change(int index) {
    if ((index == 1 || index == 2) && !m_loading) checkFrequencies(index);
    if (index == 5 || index == 6) {
        const int v = m_param[size_t(index)].value;
        // Past the top of the fine range into the coarse one, and back below 10 again, with
        // no jump in the value shown.
        if (v == Fine.max) {
            // Fine 10000 and coarse 1000 are both 10. The nested change rule sees 1000, which
            // matches neither case, and stops there.
            useRange(index, Coarse);
            changeSysParam(index, 1000);
        } else if (v == 999 && m_scale[size_t(index)] == Coarse.scale) {
            // Coarse 999 is 9.99, and the step down from 10.00 lands on 9.999, the next finer
            // value. The scale is tested because 999 in the fine range is an ordinary 0.999.
            useRange(index, Fine);
            changeSysParam(index, 9999);
        }
    }
}

void SystemEditor::checkFrequencies(int index) {
    const Spinner& low = m_param[1];
    const Spinner& high = m_param[2];
    if (low.value != high.value) return;
    m_dialogs.messageBox(
        QCoreApplication::translate("SystemEditor", "Min. Freq too close to Max Freq."),
        applicationTitle(), MsgButtons::Ok, MsgIcon::None);
    // The spinner that moved gives way: Min Freq set to 60 against a Max Freq of 60 goes to 59.
    // Max Freq's limit of 61 leaves it room above Min Freq's top of 60. The change runs this check
    // again, which finds them apart and returns.
    if (index == 1)
        changeSysParam(1, low.clamped(high.value - 1));
    else
        changeSysParam(2, high.clamped(low.value + 1));
}

bool SystemEditor::stepsTowards(const Spinner& s, int value) {
    return (s.value > s.max && value < s.value) || (s.value < s.min && value > s.value);
}

void SystemEditor::setSysParam(int index, int value) {
    const Spinner& s = m_param.at(size_t(index));
    if (!s.fits(value)) {
        // Max Rate held at 12000 accepts a step to 11999, which is then clamped to 9990; a step to
        // 12001 leads away from the limits and is dropped.
        if (!s.held || !stepsTowards(s, value)) return;
        value = s.clamped(value);
    }
    changeSysParam(index, value);
}

bool SystemEditor::typeSysParam(int index, double x) {
    // Worked out on a copy, so that a refused number leaves the spinner's range as it was: a
    // thickness of 150 picks the coarse range, gives 15000, and is turned down.
    Spinner probe = m_param.at(size_t(index));
    const Range range = index >= 5 ? rangeFor(index, x) : Range{m_scale[size_t(index)], probe.max};
    probe.max = range.max;
    const double v = x * range.scale;
    if (!probe.fits(v)) return false;
    if (index >= 5) useRange(index, range);
    changeSysParam(index, toInt16(v));
    return true;
}

void SystemEditor::setXTool(int crystal, int value) {
    Spinner& s = m_tool.at(size_t(crystal));
    if (s.fits(value)) s.value = value;
}

bool SystemEditor::typeXTool(int crystal, double x) {
    Spinner& s = m_tool.at(size_t(crystal));
    if (!s.fits(x)) return false;
    s.value = toInt16(x);
    return true;
}

void SystemEditor::setRateFilt(int value) {
    if (m_filter.fits(value)) m_filter.value = value;
}

bool SystemEditor::typeRateFilt(double x) {
    if (!m_filter.fits(x)) return false;
    m_filter.value = toInt16(x);
    return true;
}

void SystemEditor::setOption(Option option, int button) {
    m_option.at(size_t(option)) = button != 0 ? 1 : 0;
}

QString SystemEditor::txtSysParam(int index) const {
    const Spinner& s = m_param.at(size_t(index));
    if (s.held) return shortestText(m_cmds.SysParam[paramOf(index)]);
    return shortestText(double(s.value) / m_scale[size_t(index)]);
}

void SystemEditor::cmdSave_Click() {
    SysParams& p = m_cmds.SysParam;
    const auto store = [&](int index) {
        const Spinner& s = m_param[size_t(index)];
        // Undoes the scaling of InitDisplays. A held spinner's value may be rounded or cut off at
        // FarOut, so its parameter is not overwritten.
        if (!s.held) p[paramOf(index)] = double(s.value) / m_scale[size_t(index)];
    };
    store(0);
    for (int k = 1; k <= Crystals; ++k) p[toolOf(k)] = m_tool[size_t(k)].value;
    for (Option o : {SimMode, FreqDisp, RateRes}) p[paramOf(o)] = m_option[size_t(o)];
    p[SysParams::Filter] = m_filter.value;
    for (int i = 1; i < ParamCount; ++i) store(i);
    p[SysParams::Etch] = m_option[EtchMode];
    // Not looked at: the link status code tells how it went.
    m_cmds.WriteSystem();
}

} // namespace tamrix
