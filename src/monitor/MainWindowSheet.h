// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace tamrix {

// The main window's style sheet, with palette(role) references.
QString mainWindowSheet();

// The main window's central widget: it takes the sheet (through PaletteStyleSheet) as it is
// built, before its children are, so each child is polished once, when it is first shown. A
// sheet set after them, as the form would set it, makes Qt polish every one of them again.
class MainPanel : public QWidget {
public:
    explicit MainPanel(QWidget* parent);
};

} // namespace tamrix
