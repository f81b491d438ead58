// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpLinks.h"

#include <QDir>
#include <QFileInfo>

namespace tamrix {

namespace {

// Sorts a followed link by scheme: http and https need only a host, while anything else must pass
// as a local HTML file inside the manual's folder or is refused.
bool isManualPage(const QUrl& target, const QString& manualFolder) {
    if (!target.isLocalFile() || manualFolder.isEmpty()) return false;
    // Compared after resolving links and "..", so that no path leads out of the folder.
    const QFileInfo page(target.toLocalFile());
    const QString folder = QFileInfo(manualFolder).canonicalFilePath();
    const QString path = page.canonicalFilePath();
    // canonicalFilePath() is empty for what does not exist. An empty folder must stop here, or the
    // prefix below would shrink to "/" and match every absolute path.
    if (folder.isEmpty() || path.isEmpty() || !page.isFile()) return false;
    const QString suffix = page.suffix().toLower();
    if (suffix != QLatin1String("html") && suffix != QLatin1String("htm")) return false;
    return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

HelpLinkKind classifyHelpLink(const QUrl& target, const QString& manualFolder) {
    if (!target.isValid()) return HelpLinkKind::Refused;
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return target.host().isEmpty() ? HelpLinkKind::Refused : HelpLinkKind::WebAddress;
    return isManualPage(target, manualFolder) ? HelpLinkKind::ManualPage : HelpLinkKind::Refused;
}

} // namespace tamrix
