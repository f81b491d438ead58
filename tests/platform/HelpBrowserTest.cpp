// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/HelpBrowser.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "platform/widgets/frmHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The manual as it is in the source tree: docs/help.
const QString Docs = QStringLiteral(TAMRIX_DOCS_DIR);
// This path is relative to the folders a HelpBrowser is given: below it is expected under Docs
// and, for an installed program, under usr/share/tamrix-comm.
const QString Contents = QStringLiteral("help/index.html");

// Strips the folder, so that the tests can compare names alone: a page at /a/help/index.html gives
// index.html.
QString pageName(const frmHelp* w) {
    return QFileInfo(w->currentPage()).fileName();
}

// Following a link of the page, as a click on it does.
void follow(QTextBrowser* text, const char* link) {
    // The link is resolved against the page being shown, so system.html on help/index.html becomes
    // help/system.html. setSource also adds to the browser's history, which the Back and Forward
    // steps depend on.
    text->setSource(text->source().resolved(QUrl(QLatin1String(link))));
}

// Finds the button by its object name, which has to be one the form has, as the result is used
// unchecked. QPushButton::click() does nothing on a disabled button, so a wrongly disabled one
// shows up as a page that did not change.
void click(frmHelp* w, const char* button) {
    w->findChild<QPushButton*>(QLatin1String(button))->click();
}

} // namespace

TEST(HelpBrowser, OpensTheManualAtItsContentsPage) {
    FakeDialogs dialogs;
    // The first folder does not exist, so the manual is found only if the search goes on to the
    // second.
    HelpBrowser help({QStringLiteral("/nonexistent"), Docs}, dialogs);
    help.showContents(Contents);
    frmHelp* w = help.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->currentPage(), QDir(Docs).absoluteFilePath(Contents));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tamrix Comm Help - Contents"));
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("System parameters")));
    // The contents page is the first one shown, so there is nothing to go back to yet.
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdBack"))->isEnabled());

    // A link, then Back, Forward and Contents.
    follow(text, "system.html");
    EXPECT_EQ(pageName(w), QStringLiteral("system.html"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tamrix Comm Help - System parameters"));
    click(w, "cmdBack");
    EXPECT_EQ(pageName(w), QStringLiteral("index.html"));
    click(w, "cmdForward");
    EXPECT_EQ(pageName(w), QStringLiteral("system.html"));
    click(w, "cmdContents");
    EXPECT_EQ(pageName(w), QStringLiteral("index.html"));

    // Asked again, the same window goes back to the contents.
    follow(text, "files.html");
    // The window is on files.html at this point, so the index.html expected below can only come
    // from this call.
    help.showContents(Contents);
    EXPECT_EQ(help.window(), w);
    EXPECT_EQ(pageName(w), QStringLiteral("index.html"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(HelpBrowser, AnInstalledProgramFindsTheManualBesideItsBinFolder) {
    FakeDialogs dialogs;
    ScratchDir dir;
    // bin and share lie side by side under usr; foldersFor is given only the bin folder and has to
    // lead from there to the manual.
    const QString bin = dir.path(QStringLiteral("usr/bin"));
    const QString page = dir.path(QStringLiteral("usr/share/tamrix-comm/help/index.html"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).path()));
    // QFile::copy does not create folders, hence the mkpath before it. The contents page alone is
    // enough, since no link is followed here.
    ASSERT_TRUE(QFile::copy(Docs + QStringLiteral("/help/index.html"), page));
    HelpBrowser help(HelpBrowser::foldersFor(bin), dialogs);
    help.showContents(Contents);
    ASSERT_NE(help.window(), nullptr);
    // This compares strings, so a path still holding bin/../share would fail although it names the
    // same file.
    EXPECT_EQ(help.window()->currentPage(), page);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(HelpBrowser, AManualThatIsNowhereIsReported) {
    FakeDialogs dialogs;
    ScratchDir dir;
    // Yields the scratch directory itself, as the parent of a file x in it. The file need not
    // exist, because QFileInfo::path() works on the text alone.
    const QString folder = QFileInfo(dir.path(QStringLiteral("x"))).path();
    HelpBrowser help(HelpBrowser::foldersFor(folder), dialogs);
    help.showContents(Contents);
    // A missing manual leaves no window behind, only the one message checked below.
    EXPECT_EQ(help.window(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("The help file \"%1/help/index.html\" cannot be found.").arg(folder));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Tamrix Comm"));
}

// Every page has its title and the one stylesheet, and every link leads to a page (and an
// anchor) that is there.
TEST(HelpManual, EveryLinkLeadsToAPageOfTheManual) {
    const QDir help(Docs + QStringLiteral("/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    // A lower bound rather than an exact count lets pages be added, while a wrong or empty folder
    // cannot pass by giving the loops nothing to do.
    ASSERT_GE(pages.size(), 9);
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    ASSERT_TRUE(help.exists(QStringLiteral("style.css")));
    // A page that cannot be opened reads as an empty string, so it fails the title check below
    // instead of needing an error path of its own.
    const auto read = [&](const QString& page) {
        QFile f(help.filePath(page));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Group 1 is the text between the quotes. The stylesheet's href matches as well, so style.css
    // goes through the same existence check as the pages.
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    QStringList linked;
    for (const QString& page : pages) {
        const QString html = read(page);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"style.css\""))) << page.toStdString();
        for (const auto& m : link.globalMatch(html)) {
            const QString target = m.captured(1);
            // For files.html#ports the file is files.html and the anchor is ports. For #ports the
            // file is empty, and for files.html the anchor is.
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            const QString where = page + QStringLiteral(" -> ") + target;
            // A colon would mean a scheme such as http: or mailto:, so a link that leaves the
            // manual fails here, before it is looked up as a file.
            ASSERT_FALSE(target.contains(QLatin1Char(':'))) << where.toStdString();
            const QString into = file.isEmpty() ? page : file;
            ASSERT_TRUE(help.exists(into)) << where.toStdString();
            // Anchors are looked for as name="..." only; an element marked with an id alone would
            // not be found.
            if (!anchor.isEmpty())
                EXPECT_TRUE(read(into).contains(QStringLiteral("name=\"%1\"").arg(anchor)))
                    << where.toStdString();
            linked << into;
        }
    }
    // And every page can be reached.
    for (const QString& page : pages)
        EXPECT_TRUE(page == QStringLiteral("index.html") || linked.contains(page))
            << page.toStdString();
}
