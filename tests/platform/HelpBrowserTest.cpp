// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/HelpBrowser.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "platform/widgets/HelpText.h"
#include "platform/widgets/frmHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The manual as it is in the source tree: docs/help.
const QString Docs = QStringLiteral(TAMRIX_DOCS_DIR);
// Relative to whichever folder is searched, so the same value finds the page in the source tree,
// in an installed tree and in a scratch folder.
const QString Contents = QStringLiteral("help/index.html");

// Drops the folder, so a test that cares where the page was found compares currentPage() itself. A
// link to "two.html#x" is expected to give plain "two.html" here.
QString pageName(const frmHelp* w) {
    return QFileInfo(w->currentPage()).fileName();
}

// Following a link of the page, as a click on it does.
void follow(QTextBrowser* text, const char* link) {
    // A relative link counts from the page being shown: "system.html" on .../help/index.html
    // becomes .../help/system.html. No mouse event takes part; clickLink below goes that way.
    text->setSource(text->source().resolved(QUrl(QLatin1String(link))));
}

// The button must exist under that object name, as the result of findChild is used unchecked.
// click() does nothing on a disabled button, so a wrongly disabled one shows up as a page that did
// not change.
void click(frmHelp* w, const char* button) {
    w->findChild<QPushButton*>(QLatin1String(button))->click();
}

} // namespace

TEST(HelpBrowser, OpensTheManualAtItsContentsPage) {
    FakeDialogs dialogs;
    FakeShell shell;
    // The first folder does not exist, so the manual opens only if the search goes on to the
    // second.
    HelpBrowser help({QStringLiteral("/nonexistent"), Docs}, dialogs, shell);
    help.showContents(Contents);
    frmHelp* w = help.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->currentPage(), QDir(Docs).absoluteFilePath(Contents));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tamrix Comm Help - Contents"));
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("System parameters")));
    // The contents page is the first one visited, so there is nothing to go back to yet.
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdBack"))->isEnabled());

    // A link, then Back, Forward and Contents.
    follow(text, "system.html");
    EXPECT_EQ(pageName(w), QStringLiteral("system.html"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tamrix Comm Help - System parameters"));
    click(w, "cmdBack");
    EXPECT_EQ(pageName(w), QStringLiteral("index.html"));
    // Forward has a target only because Back was pressed just before; the order of these clicks
    // matters.
    click(w, "cmdForward");
    EXPECT_EQ(pageName(w), QStringLiteral("system.html"));
    click(w, "cmdContents");
    EXPECT_EQ(pageName(w), QStringLiteral("index.html"));

    // Asked again, the same window goes back to the contents.
    follow(text, "files.html");
    // Called while files.html is showing, so both the reuse of the window and the change of page
    // are seen.
    help.showContents(Contents);
    EXPECT_EQ(help.window(), w);
    EXPECT_EQ(pageName(w), QStringLiteral("index.html"));
    // Pressed while the contents are already showing: the page must stay as it is.
    click(w, "cmdContents");
    EXPECT_EQ(pageName(w), QStringLiteral("index.html"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Builds a small installed tree in a scratch folder and lets foldersFor work out the search
// folders from the program's folder alone: from usr/bin the manual lies one level up and then down
// in share/tamrix-comm.
TEST(HelpBrowser, AnInstalledProgramFindsTheManualBesideItsBinFolder) {
    FakeDialogs dialogs;
    ScratchDir dir;
    const QString bin = dir.path(QStringLiteral("usr/bin"));
    const QString page = dir.path(QStringLiteral("usr/share/tamrix-comm/help/index.html"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // QFile::copy makes no folders, so the target's folder has to be there first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).path()));
    // Only the contents page is copied, which is enough because the test looks at nothing but the
    // path of the opened page.
    ASSERT_TRUE(QFile::copy(Docs + QStringLiteral("/help/index.html"), page));
    FakeShell shell;
    HelpBrowser help(HelpBrowser::foldersFor(bin), dialogs, shell);
    help.showContents(Contents);
    ASSERT_NE(help.window(), nullptr);
    // Compared as text, so a path still holding "bin/../share" would fail even though it names the
    // same file.
    EXPECT_EQ(help.window()->currentPage(), page);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(HelpBrowser, AManualThatIsNowhereIsReported) {
    FakeDialogs dialogs;
    ScratchDir dir;
    // The scratch folder itself, taken as the parent of a name inside it; "x" need not exist.
    const QString folder = QFileInfo(dir.path(QStringLiteral("x"))).path();
    FakeShell shell;
    HelpBrowser help(HelpBrowser::foldersFor(folder), dialogs, shell);
    help.showContents(Contents);
    // A failed search leaves no window behind, only the message.
    EXPECT_EQ(help.window(), nullptr);
    // Stops the test here if the count is wrong, since the lines below index the first message.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("The help file \"%1/help/index.html\" cannot be found.").arg(folder));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Tamrix Comm"));
}

// A click on a link, where the page shows it.
static void clickLink(QTextBrowser* text, const QString& caption) {
    const QTextCursor at = text->document()->find(caption);
    // ASSERT leaves only this function, not the test that called it; the caller goes on and fails
    // at its own checks.
    ASSERT_FALSE(at.isNull()) << caption.toStdString();
    QTextCursor middle(text->document());
    // The middle of the caption keeps the click away from the link's edges: "link0end" selected
    // from position 10 to 18 gives 14.
    middle.setPosition((at.selectionStart() + at.selectionEnd()) / 2);
    text->setTextCursor(middle);
    // Scrolling has to come before cursorRect, whose answer is in viewport coordinates and would
    // be out of date after a scroll.
    text->ensureCursorVisible();
    const QPoint point = text->cursorRect(middle).center();
    // Sent to the viewport because the point is in its coordinates and it is the widget that
    // receives the mouse in a scroll area.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, point);
}

// Only the manual's own pages open in the window; web addresses go to the desktop's browser,
// and anything else (a script, mail, a file outside the manual, another program's scheme)
// opens nowhere.
TEST(HelpBrowser, LinksOpenOnlyTheManualsPagesAndWebAddresses) {
    ScratchDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path(QStringLiteral("help"))));
    // This file and notes.txt really exist, so their links are refused for what they are and not
    // because nothing is there.
    dir.write(QStringLiteral("secret.html"), "<html><title>Outside</title>outside</html>");
    dir.write(QStringLiteral("help/notes.txt"), "not a page");
    dir.write(QStringLiteral("help/two.html"),
              "<html><head><title>Two</title></head><body>page two</body></html>");
    const QByteArray links[] = {"two.html",
                                "two.html#x",
                                "https://example.org/a",
                                "http://example.org/b",
                                "javascript:alert(1)",
                                "mailto:lab@example.org",
                                "tamrix:run",
                                "../secret.html",
                                "file:///etc/passwd",
                                "notes.txt",
                                "https:///nohost",
                                "data:text/html,<b>x</b>"};
    QByteArray html = "<html><head><title>Index</title></head><body>";
    // The "end" after the number makes each caption unique: "link1" alone would also match the
    // start of "link10" and "link11".
    for (int i = 0; i < int(std::size(links)); ++i)
        html += "<p><a href=\"" + links[i] + "\">link" + QByteArray::number(i) + "end</a></p>";
    dir.write(QStringLiteral("help/index.html"), html + "</body></html>");

    FakeDialogs dialogs;
    FakeShell shell;
    HelpBrowser help({QFileInfo(dir.path(QStringLiteral("x"))).path()}, dialogs, shell);
    help.showContents(Contents);
    frmHelp* w = help.window();
    ASSERT_NE(w, nullptr);
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    // The clicks depend on where the text is laid out, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

    enum Outcome { Page, Browser, Refused };
    // Runs parallel to links: two pages, two web addresses, then eight refusals. The loop counts
    // by links, so a new link needs its outcome at the same place here.
    const Outcome expected[] = {Page,    Page,    Browser, Browser, Refused, Refused,
                                Refused, Refused, Refused, Refused, Refused, Refused};
    for (int i = 0; i < int(std::size(links)); ++i) {
        SCOPED_TRACE(links[i].toStdString());
        // Each round starts from the index, since a followed link leaves two.html showing, and
        // with empty records, so that the counts below belong to this one click.
        help.showContents(Contents);
        dialogs.messages.clear();
        shell.urls.clear();
        clickLink(text, QStringLiteral("link%1end").arg(i));
        switch (expected[i]) {
        case Page:
            EXPECT_EQ(pageName(w), QStringLiteral("two.html"));
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_TRUE(shell.urls.isEmpty());
            break;
        case Browser:
            EXPECT_EQ(pageName(w), QStringLiteral("index.html"));
            ASSERT_EQ(shell.urls.size(), 1);
            EXPECT_EQ(shell.urls[0], QUrl(QString::fromLatin1(links[i])));
            EXPECT_TRUE(dialogs.messages.empty());
            break;
        // A refusal keeps the page, hands nothing to the desktop and tells the user in exactly one
        // message.
        case Refused:
            EXPECT_EQ(pageName(w), QStringLiteral("index.html"));
            EXPECT_TRUE(shell.urls.isEmpty());
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("The link \"")))
                << dialogs.messages[0].text.toStdString();
            break;
        }
        // Holds for all three outcomes: no link may open a document or start a program through the
        // shell.
        EXPECT_TRUE(shell.documents.isEmpty());
        EXPECT_TRUE(shell.programs.empty());
    }
}

// In a dark palette the page takes the palette's colours in place of the stylesheet's white,
// also when the palette changes while the window is open.
TEST(HelpBrowser, ThePageFollowsADarkPalette) {
    FakeDialogs dialogs;
    FakeShell shell;
    HelpBrowser help({Docs}, dialogs, shell);
    help.showContents(Contents);
    frmHelp* w = help.window();
    ASSERT_NE(w, nullptr);
    auto* text = w->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    // Paints the viewport into an image and samples one pixel near the right edge, halfway down:
    // for 600 by 400 that is (596, 200), meant to be background and not text.
    const auto pageBackground = [&] {
        QImage shot(text->viewport()->size(), QImage::Format_RGB32);
        text->viewport()->render(&shot);
        return QColor(shot.pixel(shot.width() - 4, shot.height() / 2));
    };
    EXPECT_GT(pageBackground().lightness(), 200);

    QPalette dark = w->palette();
    // The lightness of this colour is about 34 of 255, well under the limit of 60 checked below.
    dark.setColor(QPalette::Base, QColor(0x20, 0x22, 0x25));
    dark.setColor(QPalette::Window, QColor(0x30, 0x32, 0x35));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    // Nothing reloads the page here by hand; the window has to react to the palette change itself.
    w->setPalette(dark);
    EXPECT_LT(pageBackground().lightness(), 60);
    // The pixel shows one spot only; the document's HTML also shows white left elsewhere and that
    // the text took the palette's e8e8e8.
    const QString html = text->document()->toHtml();
    EXPECT_FALSE(html.contains(QStringLiteral("#ffffff"))) << html.left(600).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("#e8e8e8")));
    // A light palette adds no rules, so the stylesheet's own colours stand.
    EXPECT_TRUE(HelpText::paletteRules(QPalette(Qt::white)).isEmpty());
}

// Every page has its title and the one stylesheet, and every link leads to a page (and an
// anchor) that is there.
TEST(HelpManual, EveryLinkLeadsToAPageOfTheManual) {
    const QDir help(Docs + QStringLiteral("/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Guards against a wrong folder: with no pages the loops below would pass without checking
    // anything.
    ASSERT_GE(pages.size(), 9);
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    ASSERT_TRUE(help.exists(QStringLiteral("style.css")));
    // A page that cannot be read comes back empty and so fails the checks on its content.
    const auto read = [&](const QString& page) {
        QFile f(help.filePath(page));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Also matches the stylesheet's href, so style.css passes through the same checks as the
    // links.
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    QStringList linked;
    for (const QString& page : pages) {
        const QString html = read(page);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"style.css\""))) << page.toStdString();
        for (const auto& m : link.globalMatch(html)) {
            const QString target = m.captured(1);
            // "a.html#b" splits into the file "a.html" and the anchor "b"; "#b" gives an empty
            // file, which means the page itself.
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            const QString where = page + QStringLiteral(" -> ") + target;
            // A colon would mean a scheme such as "https:", and the manual links only to its own
            // files.
            ASSERT_FALSE(target.contains(QLatin1Char(':'))) << where.toStdString();
            const QString into = file.isEmpty() ? page : file;
            ASSERT_TRUE(help.exists(into)) << where.toStdString();
            // Only a name="..." attribute counts as an anchor here; an id would not be found.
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
