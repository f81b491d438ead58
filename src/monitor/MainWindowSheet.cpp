// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/MainWindowSheet.h"

#include "support/widgets/PaletteStyleSheet.h"

namespace tamrix {

// Styles the monitor's panels, read-outs, chart frame and not-found label by object name, so
// renaming a widget silently drops its rules. Focus thickens the border from 1px to 2px and trims
// the padding from 2px 10px to 1px 9px, so the text stays put: 1 + 10 and 2 + 9 both make 11px at
// the sides. The alarm rule weighs the same as the focus rule and must stay after it, so that a
// focused box in alarm keeps its red 3px border.
QString mainWindowSheet() {
    // The panels and their read-outs; the window's palette fills in each palette(role).
    return QStringLiteral(
        "QFrame#fraAverages, QFrame#fraSensors {\n"
        "  background-color: palette(window);\n"
        "  border: 1px solid palette(mid);\n"
        "  border-radius: 6px;\n"
        "}\n"
        "QFrame#fraAverages QLabel, QFrame#fraSensors QLabel {\n"
        "  color: palette(window-text);\n"
        "}\n"
        "QFrame#fraAverages QLineEdit, QFrame#fraSensors QLineEdit {\n"
        "  background-color: palette(base);\n"
        "  color: palette(text);\n"
        "  border: 1px solid palette(mid);\n"
        "  border-radius: 4px;\n"
        "  padding: 2px 10px;\n"
        "}\n"
        "QFrame#chartArea {\n"
        "  border: 1px solid palette(mid);\n"
        "}\n"
        "QFrame#fraAverages QLineEdit[current=\"false\"], QFrame#fraSensors "
        "QLineEdit[current=\"false\"] {\n"
        "  color: #6f7b86;\n"
        "  font-style: italic;\n"
        "}\n"
        "QFrame#fraAverages QLineEdit:focus, QFrame#fraSensors QLineEdit:focus {\n"
        "  border: 2px solid palette(highlight);\n"
        "  padding: 1px 9px;\n"
        "}\n"
        "QFrame#fraSensors QLineEdit[alarm=\"true\"] {\n"
        "  border: 3px solid #c62828;\n"
        "}\n"
        "QLabel#lblNotFound {\n"
        "  color: #ffffff;\n"
        "  background-color: #c62828;\n"
        "  border-radius: 6px;\n"
        "  padding: 2px 14px;\n"
        "}\n");
}

MainPanel::MainPanel(QWidget* parent) : QWidget(parent) {
    // The pointer is not kept, as nothing here uses the helper again; it gets the sheet with its
    // palette(role) references still unresolved.
    new PaletteStyleSheet(this, mainWindowSheet());
}

} // namespace tamrix
