// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace tamrix {

// Where a link followed in the help window may lead. The manual is HTML read by a window that
// can open pages, files and anything the desktop claims a scheme for, so each link is sorted
// first: the manual's own pages open in the window, web addresses in the desktop's browser,
// and everything else (scripts, mail, files elsewhere, schemes of other programs) nowhere.
enum class HelpLinkKind { ManualPage, WebAddress, Refused };

// `target` is the link as resolved against the page it is on; `manualFolder` the folder of
// the manual's contents page.
HelpLinkKind classifyHelpLink(const QUrl& target, const QString& manualFolder);

} // namespace tamrix
