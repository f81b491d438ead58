// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/frmSystem.h"
#include "support/ScopedFlag.h"

#include "support/NumberText.h"
#include "support/widgets/UpDown.h"
#include "ui_frmSystem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace tamrix {

namespace {

// A number typed in a box: "." as decimal point, or "," when the text has no ".".
std::optional<double> typedNumber(const QString& text) {
    QString t = text.trimmed();
    // "1,5" is read as 1.5, but "1,234.5" keeps its comma and goes to strictNumber as typed.
    if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
    return strictNumber(t.toLatin1());
}

// The spinner's range, widened to reach a parameter it holds from outside it.
void showSpinner(UpDown* spin, const Spinner& s) {
    // The range must come first, or setValue would clamp to the old one. A spinner limited to 9990
    // that holds 12000 gets 12000 as its maximum, so the operator can step down from there.
    spin->setRange(std::min(s.min, s.value), std::max(s.max, s.value));
    spin->setValue(s.value);
}

} // namespace

frmSystem::frmSystem(Instrument& cmds, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSystem>()), m_editor(cmds, dialogs) {
    ui->setupUi(this);
    for (int i = 0; i < SystemEditor::ParamCount; ++i) {
        spnSysParam[size_t(i)] = findChild<UpDown*>(QStringLiteral("spnSysParam_%1").arg(i));
        txtSysParam[size_t(i)] = findChild<QLineEdit*>(QStringLiteral("txtSysParam_%1").arg(i));
    }
    for (int k = 1; k <= SystemEditor::Crystals; ++k) {
        spnXTool[size_t(k)] = findChild<UpDown*>(QStringLiteral("spnXTool_%1").arg(k));
        txtXTool[size_t(k)] = findChild<QLineEdit*>(QStringLiteral("txtXTool_%1").arg(k));
    }
    m_options = {{{ui->optSimMode_0, ui->optSimMode_1},
                  {ui->optFreqDisp_0, ui->optFreqDisp_1},
                  {ui->optRateRes_0, ui->optRateRes_1},
                  {ui->optEtchMode_0, ui->optEtchMode_1}}};
    // Wide enough for the longest value a box shows, such as -99 or 9.999.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("00000.000"));
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->setFixedWidth(width);
    // Arrows as tall as the box beside them.
    const int height = ui->txtRateFilt->sizeHint().height();
    // The box beside each spinner takes its arrow keys; the spinner itself would be a Tab
    // stop that shows no focus.
    for (UpDown* spin : findChildren<UpDown*>()) {
        spin->setFixedHeight(height);
        spin->setFocusPolicy(Qt::NoFocus);
    }
    bindControls();
    Form_Load();
}

frmSystem::~frmSystem() = default;

void frmSystem::Form_Load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_editor.InitForm();
    showState();
    QApplication::restoreOverrideCursor();
}

void frmSystem::bindControls() {
    for (int i = 0; i < SystemEditor::ParamCount; ++i) {
        // Bound to changed, not valueChanged, so the setRange and setValue calls of showState do
        // not come back as operator input.
        connect(spnSysParam[size_t(i)], &UpDown::changed, this, [this, i](int v) {
            m_editor.setSysParam(i, v);
            // The whole window is refreshed because the editor may refuse the value, switch a
            // thickness range or correct a frequency.
            showState();
        });
        bindBox(txtSysParam[size_t(i)], spnSysParam[size_t(i)],
                [this, i](double x) { return m_editor.typeSysParam(i, x); });
    }
    for (int k = 1; k <= SystemEditor::Crystals; ++k) {
        connect(spnXTool[size_t(k)], &UpDown::changed, this, [this, k](int v) {
            m_editor.setXTool(k, v);
            showState();
        });
        bindBox(txtXTool[size_t(k)], spnXTool[size_t(k)],
                [this, k](double x) { return m_editor.typeXTool(k, x); });
    }
    connect(ui->spnRateFilt, &UpDown::changed, this, [this](int v) {
        m_editor.setRateFilt(v);
        showState();
    });
    bindBox(ui->txtRateFilt, ui->spnRateFilt,
            [this](double x) { return m_editor.typeRateFilt(x); });
    for (int o = 0; o < SystemEditor::OptionCount; ++o)
        for (int b = 0; b < 2; ++b)
            connect(m_options[size_t(o)][size_t(b)], &QRadioButton::toggled, this,
                    [this, o, b](bool on) {
                        // Both buttons of a pair emit toggled when the choice moves; only the one
                        // switched on reports, and not while showState sets it.
                        if (on && !m_filling) m_editor.setOption(SystemEditor::Option(o), b);
                    });
    connect(ui->cmdRead, &QPushButton::clicked, this, &frmSystem::cmdRead_Click);
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmSystem::cmdSave_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmSystem::cmdOK_Click);
}

void frmSystem::bindBox(QLineEdit* box, UpDown* spin, const std::function<bool(double)>& take) {
    // A number typed in the box goes to its spinner when the operator leaves the box or
    // presses Enter; the box then shows the spinner, whether the number was taken or not.
    connect(box, &QLineEdit::editingFinished, this, [this, box, take] {
        // setText clears the modified mark, so a box merely passed through sends nothing. This
        // matters for rounded or held values, which would otherwise be typed back in. It also
        // stops a second pass when the operator presses Enter and then leaves the box.
        if (m_filling || !box->isModified()) return;
        // Text that is no number never reaches the editor; showState then replaces it with the
        // last accepted value.
        if (const auto x = typedNumber(box->text())) take(*x);
        showState();
    });
    // The arrow keys step the spinner, as its buttons do.
    box->setProperty("spinner", QVariant::fromValue(static_cast<QObject*>(spin)));
    box->installEventFilter(this);
}

bool frmSystem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* spin = qobject_cast<UpDown*>(watched->property("spinner").value<QObject*>());
        if (spin && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            // stepTo, unlike setValue, emits changed, which carries the step to the editor. It
            // starts from the spinner's value, so text typed but not yet entered is overwritten by
            // the refresh.
            spin->stepTo(spin->value() + (key == Qt::Key_Up ? 1 : -1));
            // Consumes the key so that the box does not act on it too.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSystem::showState() {
    // Marks the fill so that setChecked below is not taken for the operator's choice.
    ScopedFlag filling(m_filling);
    for (int i = 0; i < SystemEditor::ParamCount; ++i) {
        // Spinner and box are both read from the editor, never from each other, so the two agree
        // after a refused input.
        showSpinner(spnSysParam[size_t(i)], m_editor.spnSysParam(i));
        txtSysParam[size_t(i)]->setText(m_editor.txtSysParam(i));
    }
    for (int k = 1; k <= SystemEditor::Crystals; ++k) {
        showSpinner(spnXTool[size_t(k)], m_editor.spnXTool(k));
        txtXTool[size_t(k)]->setText(QString::number(m_editor.spnXTool(k).value));
    }
    showSpinner(ui->spnRateFilt, m_editor.spnRateFilt());
    ui->txtRateFilt->setText(QString::number(m_editor.spnRateFilt().value));
    for (int o = 0; o < SystemEditor::OptionCount; ++o)
        m_options[size_t(o)][size_t(m_editor.option(SystemEditor::Option(o)))]->setChecked(true);
}

void frmSystem::cmdRead_Click() {
    m_editor.cmdRead_Click();
    // InitDisplays changes only the editor's state; without this the widgets would keep the old
    // values.
    showState();
}

void frmSystem::cmdSave_Click() {
    // While the instrument is written, the window takes no other command and stays open.
    m_writing = true;
    // Disabling stops input to the controls, but a close request can still arrive; m_writing makes
    // reject ignore that one.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_editor.cmdSave_Click();
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    m_writing = false;
    // A refresh after the write shows held parameters and rounded values as SysParam now has them.
    showState();
}

void frmSystem::cmdOK_Click() {
    // Closes without saving; changes not saved before are dropped with the editor.
    close();
}

void frmSystem::reject() {
    // Escape and the close button of the title bar both arrive here, since QDialog's close event
    // calls reject and stays open if the dialog is still visible.
    if (!m_writing) QDialog::reject();
}

} // namespace tamrix
