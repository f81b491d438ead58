// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tamrix {

// Where the main window was when the program last closed: the [Window] section. A width or
// height of 0 (a file from before it was kept) leaves the window where the desktop puts it.
struct WindowPlaceSettings {
    qint32 Left = 0; // of the frame, on the desktop
    qint32 Top = 0;
    qint32 Width = 0; // of the window without its frame
    qint32 Height = 0;
    qint16 Maximized = 0;

    bool known() const { return Width > 0 && Height > 0; }
};

// What the main window shows: kept in the settings file's [View] section.
struct ViewSettings {
    qint16 Display = 0; // sensor read-outs: 0 as they are, 1 rates, 2 thicknesses, 3 frequencies
    qint16 Graph = 0;   // chart shown: 1..4; other values are kept but show none
    WindowPlaceSettings Place;
};

} // namespace tamrix
